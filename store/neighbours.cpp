/*
 * Decides once, in the constructor, what each active patch of a target folder would write, and
 * keys those names; the lookups answer from these maps without deciding again. holding() goes by
 * the name alone, while holder() also compares the target's bytes with the patch's source. Both
 * make their key with namekey(), as wouldcopy() did for the maps, so another spelling of a name
 * still meets.
 */
#include "store/neighbours.h"

#include "platform/errors.h"
#include "store/patchnames.h"
#include "store/samecopy.h"

namespace vantelo::store {

Neighbours::Neighbours(platform::Platform& platform, const std::string& targetfolder,
                       std::string_view own, bool cautious)
    : platform_(platform) {
    for (ActivePatch& a : activepatches(platform, targetfolder)) {
        // Compared under the collation, so another case of `own` is left out too.
        if (!own.empty() && platform.compare(a.name, own) == 0) continue;
        Patch p{std::move(a), {}, {}, {}};
        // A patch whose list cannot be read holds no name: it only goes unnamed.
        try {
            p.decision = decide(platform, p.active.patchfolder, Direction::on, cautious);
        } catch (const platform::Error& e) {
            p.error = e.what();
        }
        patches_.push_back(std::move(p));
    }
    // Once the vector no longer moves: the maps point into each decision's entries.
    for (Patch& p : patches_) p.names = wouldcopy(platform, p.decision);
}

std::vector<std::string> Neighbours::holding(const std::string& name) const {
    std::vector<std::string> out;
    if (patches_.empty()) return out;
    const std::string key = namekey(platform_, name);
    for (const Patch& p : patches_)
        if (p.names.count(key)) out.push_back(p.active.name);
    return out;
}

std::string Neighbours::holder(const std::string& name, const std::string& target,
                               std::string_view except) const {
    if (patches_.empty()) return {};
    const std::string key = namekey(platform_, name);
    for (const Patch& p : patches_) {
        if (p.active.name == except) continue;
        auto it = p.names.find(key);
        // The map tells only that the patch would write the name; another patch's bytes under it
        // do not count.
        if (it != p.names.end() && stillthecopy(platform_, p.decision.source(*it->second), target))
            return p.active.name;
    }
    return {};
}

}  // namespace vantelo::store
