/*
 * Gathers lower-cased subfolder names from one search of the current folder; the attribute word is
 * compared whole, so a hidden folder (16 + 2 = 18) is left out.
 */
#include "store/folderscan.h"

#include "store/listing.h"

namespace vantelo::store {

std::vector<std::string> scanfolders(platform::Platform& platform) {
    std::vector<std::string> folders;
    for (FolderSearch search(platform, "*", platform::attr_directory); search.more();
         search.next()) {
        const platform::FindEntry& entry = search.entry();
        if (entry.attributes == platform::attr_directory && !entry.name.empty() &&
            entry.name.front() != '.')
            folders.push_back(lowername(entry.name));
    }
    return folders;
}

}  // namespace vantelo::store
