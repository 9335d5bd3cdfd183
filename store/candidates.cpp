#include "store/candidates.h"

#include <string>
#include <vector>

#include "store/listing.h"

namespace vantelo::store {

StringList candidatefolders(platform::Platform& platform) {
    std::vector<std::string> folders;
    for (FolderSearch search(platform, "*", platform::attr_directory); search.more();
         search.next()) {
        const platform::FindEntry& entry = search.entry();
        if (entry.attributes == platform::attr_directory && !entry.name.empty() &&
            entry.name.front() != '.')
            folders.push_back(lowername(entry.name));
    }
    StringList list(platform);
    makesorted(list);
    list.addall(std::move(folders));
    return list;
}

}  // namespace vantelo::store
