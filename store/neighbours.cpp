#include "store/neighbours.h"

#include "platform/errors.h"
#include "store/marker.h"
#include "store/patchnames.h"
#include "store/samecopy.h"

namespace vantelo::store {

Neighbours::Neighbours(platform::Platform& platform, const std::string& targetfolder,
                       std::string_view own, bool cautious)
    : platform_(platform) {
    for (const ActivePatch& a : activepatches(platform, targetfolder)) {
        if (platform.compare(a.name, own) == 0) continue;
        // A neighbour whose list cannot be read only goes unnamed.
        try {
            patches_.push_back(
                {a.name, decide(platform, a.patchfolder, Direction::on, cautious), {}});
        } catch (const platform::Error&) {
        }
    }
    // Once the vector no longer moves: the maps point into each decision's entries.
    for (Patch& p : patches_) p.names = wouldcopy(platform, p.decision);
}

std::vector<std::string> Neighbours::holding(const std::string& name) const {
    std::vector<std::string> out;
    if (patches_.empty()) return out;
    const std::string key = namekey(platform_, name);
    for (const Patch& p : patches_)
        if (p.names.count(key)) out.push_back(p.name);
    return out;
}

std::string Neighbours::samecopy(const std::string& name, const std::string& target) const {
    if (patches_.empty()) return {};
    const std::string key = namekey(platform_, name);
    for (const Patch& p : patches_) {
        auto it = p.names.find(key);
        if (it != p.names.end() && stillthecopy(platform_, p.decision.source(*it->second), target))
            return p.name;
    }
    return {};
}

}  // namespace vantelo::store
