#include "store/patchnames.h"

#include <set>

#include "platform/paths.h"
#include "store/listing.h"

namespace vantelo::store {

std::string namekey(platform::Platform& platform, const std::string& name) {
    std::vector<std::string> parts;
    for (std::string_view part : platform::PathParts(name)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(platform.collationkey(part));
    }
    // Each part's key with its length before it, so that no two ways of cutting a path
    // give one key.
    std::string key;
    for (const std::string& k : parts) {
        key += std::to_string(k.size());
        key += ':';
        key += k;
    }
    return key;
}

std::map<std::string, const DecidedName*> wouldcopy(platform::Platform& platform,
                                                    const Decision& decision) {
    std::map<std::string, const DecidedName*> names;
    for (const DecidedName& e : decision.entries)
        if (meanstowrite(e.fate)) names.emplace(namekey(platform, e.name), &e);
    return names;
}

void sweepsubfolders(platform::Platform& platform, const std::string& targetfolder,
                     const std::vector<std::string_view>& names) {
    std::set<std::string> swept;
    for (std::string_view name : names) {
        const std::size_t cut = name.size() - platform::lastpart(name).size();
        if (cut == 0) continue;
        const std::string sub = targetfolder + std::string(name.substr(0, cut));
        if (swept.insert(namekey(platform, sub)).second) platform.sweepfolder(sub);
    }
}

}  // namespace vantelo::store
