#include "store/plan.h"

#include <map>
#include <utility>

#include "platform/errors.h"
#include "platform/paths.h"
#include "store/marker.h"
#include "store/patchnames.h"

namespace vantelo::store {

namespace {

// The other active patches of the target folder, with the names each would copy.
class Neighbours {
public:
    Neighbours(platform::Platform& platform, const Decision& own) : platform_(platform) {
        std::string_view ownname = platform::basename(own.patchfolder);
        for (const ActivePatch& a : activepatches(platform, own.targetfolder)) {
            if (platform.compare(a.name, ownname) == 0) continue;
            // A neighbour whose list cannot be read only goes unnamed: the plan is this
            // patch's.
            try {
                decisions_.push_back(
                    {a.name, decide(platform, a.patchfolder, Direction::on, own.cautious)});
            } catch (const platform::Error&) {
            }
        }
        for (const auto& [name, decision] : decisions_)
            names_.push_back({name, wouldcopy(platform, decision)});
    }

    std::vector<std::string> holding(const std::string& name) const {
        std::vector<std::string> out;
        if (names_.empty()) return out;
        std::string key = namekey(platform_, name);
        for (const auto& [patch, names] : names_)
            if (names.count(key)) out.push_back(patch);
        return out;
    }

private:
    platform::Platform& platform_;
    std::vector<std::pair<std::string, Decision>> decisions_;
    std::vector<std::pair<std::string, std::map<std::string, const Planned*>>> names_;
};

}  // namespace

bool Plan::wouldfail() const {
    return count(Fate::fails) > 0 || decision.markerfate == MarkerFate::fails;
}

Plan makeplan(platform::Platform& platform, const std::string& patchfolder, Direction direction,
              bool cautious) {
    Plan plan;
    plan.decision = decide(platform, patchfolder, direction, cautious);
    const Decision& d = plan.decision;
    if (!d.refusal.empty()) return plan;
    Neighbours neighbours(platform, d);
    plan.rows.reserve(d.entries.size());
    for (const Planned& e : d.entries) {
        PlanRow r{e, {}};
        if (!e.realname.empty()) r.alsoactive = neighbours.holding(e.name);
        plan.rows.push_back(std::move(r));
        ++plan.counts[static_cast<int>(told(e.fate))];
    }
    return plan;
}

}  // namespace vantelo::store
