#include "store/plan.h"

#include <map>
#include <utility>

#include "platform/errors.h"
#include "platform/paths.h"
#include "store/marker.h"
#include "store/patchnames.h"

namespace vantelo::store {

namespace {

using platform::FileFacts;
using platform::FileKind;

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

PlanRow row(platform::Platform& platform, const Decision& d, const Planned& e,
            const Neighbours& neighbours) {
    PlanRow r;
    r.entry = e;
    switch (e.fate) {
    case Fate::critical: r.outcome = Outcome::critical; break;
    case Fate::climbs: r.outcome = Outcome::climbs; break;
    case Fate::notarget: r.outcome = Outcome::notthere; break;
    case Fate::changed: r.outcome = Outcome::changed; break;
    case Fate::wouldfail:
        r.outcome = Outcome::fails;
        r.reason = e.reason;
        break;
    case Fate::nosource: {
        // The switch passes over both; a listed name that the patch lacks is the author's
        // slip, and worth a word before the switch.
        FileFacts source;
        if (d.mode == Mode::listed && platform.filefacts(d.source(e), source) != 0) {
            r.outcome = Outcome::fails;
            r.reason = "missing from the patch";
        } else {
            r.outcome = Outcome::passed;
        }
        break;
    }
    case Fate::copy: r.outcome = e.realname.empty() ? Outcome::created : Outcome::replaced; break;
    case Fate::remove: r.outcome = Outcome::deleted; break;
    }
    if (!e.realname.empty()) r.alsoactive = neighbours.holding(e.name);
    return r;
}

}  // namespace

bool Plan::wouldfail() const {
    return counts[static_cast<int>(Outcome::fails)] > 0 || marker == MarkerOutcome::fails;
}

Plan makeplan(platform::Platform& platform, const std::string& patchfolder,
              Direction direction, bool cautious) {
    Plan plan;
    plan.decision = decide(platform, patchfolder, direction, cautious);
    const Decision& d = plan.decision;
    if (!d.refusal.empty()) return plan;
    Neighbours neighbours(platform, d);
    plan.rows.reserve(d.entries.size());
    for (const Planned& e : d.entries) {
        plan.rows.push_back(row(platform, d, e, neighbours));
        ++plan.counts[static_cast<int>(plan.rows.back().outcome)];
    }

    if (direction == Direction::on) {
        // The marker is written whatever became of the names; the write fails where the
        // platform's would (InOutError).
        FileFacts marker;
        int code = platform.filefacts(d.marker, marker);
        if (code == platform::error_path_not_found) {
            plan.marker = MarkerOutcome::fails;
            plan.markerreason = "target folder missing";
        } else if (code == 0 && marker.kind != FileKind::file) {
            plan.marker = MarkerOutcome::fails;
            plan.markerreason = "not a file";
        } else if (code == 0 && (marker.attributes & platform::attr_readonly)) {
            plan.marker = MarkerOutcome::fails;
            plan.markerreason = "read-only";
        } else {
            plan.marker = code == 0 ? MarkerOutcome::rewritten : MarkerOutcome::written;
        }
    } else if (!d.markerthere) {
        plan.marker = MarkerOutcome::notthere;
    } else if (!d.markerreason.empty()) {
        plan.marker = MarkerOutcome::fails;
        plan.markerreason = d.markerreason;
    } else {
        plan.marker = MarkerOutcome::deleted;
    }
    return plan;
}

const char* outcomename(Outcome outcome) {
    switch (outcome) {
    case Outcome::created: return "new";
    case Outcome::replaced: return "replaces";
    case Outcome::critical: return "critical";
    case Outcome::fails: return "fails";
    case Outcome::climbs: return "climbs";
    case Outcome::passed: return "folder";
    case Outcome::deleted: return "deletes";
    case Outcome::notthere: return "absent";
    case Outcome::changed: return "changed";
    }
    return "";
}

const char* markeroutcomename(MarkerOutcome outcome) {
    switch (outcome) {
    case MarkerOutcome::written: return "writes";
    case MarkerOutcome::rewritten: return "rewrites";
    case MarkerOutcome::deleted: return "deletes";
    case MarkerOutcome::notthere: return "absent";
    case MarkerOutcome::fails: return "fails";
    }
    return "";
}

}  // namespace vantelo::store
