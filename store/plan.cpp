/*
 * Joins the switch's own decision and keeping with what the other active patches hold, one row per
 * entry. A refusal of either returns early, with no rows and zero counts, before the neighbours
 * are read.
 */
#include "store/plan.h"

#include <utility>

#include "platform/errors.h"
#include "platform/paths.h"
#include "store/marker.h"
#include "store/neighbours.h"

namespace vantelo::store {

bool Plan::wouldfail() const {
    // The marker is no entry and so not in the counts.
    return count(Fate::fails) > 0 || decision.markerfate == MarkerFate::fails;
}

Plan makeplan(platform::Platform& platform, const std::string& patchfolder, Direction direction,
              bool cautious) {
    Plan plan;
    plan.decision = decide(platform, patchfolder, direction, cautious);
    const Decision& d = plan.decision;
    if (!d.refusal.empty()) return plan;
    plan.keeping = decidekeeping(platform, d);
    if (!plan.keeping.refusal.empty()) return plan;
    // The patch itself is left out, or it could be listed as active beside itself.
    const Neighbours neighbours(platform, d.targetfolder, platform::basename(d.patchfolder),
                                cautious);
    plan.rows.reserve(d.entries.size());
    for (std::size_t i = 0; i < d.entries.size(); ++i) {
        const DecidedName& e = d.entries[i];
        PlanRow r{e, {}, {}};
        if (!e.realname.empty()) r.alsoactive = neighbours.holding(e.name);
        if (const KeepStep* step = plan.keeping.of(i)) r.keep = *step;
        plan.rows.push_back(std::move(r));
        // Counted by told(), so count() finds nothing under a fate that told() maps to another.
        ++plan.counts[static_cast<int>(told(e.fate))];
    }
    return plan;
}

}  // namespace vantelo::store
