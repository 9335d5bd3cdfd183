#include "store/candidates.h"

#include <string>
#include <vector>

#include "store/listing.h"

namespace vantelo::store {

StringList candidatefolders(platform::Platform& platform) {
    std::vector<std::string> folders;
    for (FolderSearch search(platform, "*", platform::attr_directory); search.more();
         search.next()) {
        // Only a folder with no attribute but its own is offered, as the game's own tool
        // always offered them: a read-only or hidden one is no patch a player unpacked.
        const platform::FindEntry& entry = search.entry();
        if (patchfolderentry(entry) && entry.attributes == platform::attr_directory)
            folders.push_back(lowername(entry.name));
    }
    StringList list(platform);
    makesorted(list);
    list.addall(std::move(folders));
    return list;
}

}  // namespace vantelo::store
