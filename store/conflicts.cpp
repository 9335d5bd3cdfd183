/*
 * Finds names that several patches would write by deciding an "on" switch for each folder, without
 * performing it, and grouping the names by target folder and name key. Groups with a single writer
 * are dropped and the rest sorted by name.
 */
#include "store/conflicts.h"

#include <algorithm>
#include <map>
#include <utility>

#include "store/decision.h"
#include "store/patchnames.h"

namespace vantelo::store {

std::vector<Conflict> findconflicts(platform::Platform& platform,
                                    const std::vector<std::string>& patchfolders, bool cautious) {
    // (target folder, name) -> the patches writing it, each patch once.
    std::map<std::pair<std::string, std::string>, Conflict> byname;
    for (const std::string& folder : patchfolders) {
        Decision d = decide(platform, folder, Direction::on, cautious);
        std::string target = namekey(platform, d.targetfolder);
        bool active = platform.fileexists(d.marker);
        for (const auto& [key, entry] : wouldcopy(platform, d)) {
            Conflict& c = byname[{target, key}];
            if (c.writers.empty()) c.name = entry->name;
            // A folder's names are handled in one run, so looking at the last writer is enough to
            // catch two of its entries sharing a key.
            if (!c.writers.empty() && c.writers.back().patchfolder == folder) continue;
            c.writers.push_back({folder, entry->name, active});
        }
    }
    std::vector<Conflict> out;
    for (auto& [key, c] : byname)
        if (c.writers.size() > 1) out.push_back(std::move(c));
    // Stable, so equal names from different target folders keep the map's order.
    std::stable_sort(out.begin(), out.end(), [&](const Conflict& a, const Conflict& b) {
        return platform.compare(a.name, b.name) < 0;
    });
    return out;
}

}  // namespace vantelo::store
