#include "store/plan.h"

#include <map>

#include "store/patchnames.h"

namespace vantelo::store {

namespace {

using platform::FileFacts;
using platform::FileKind;

// Why the platform's copy would refuse this target, or "" where it would not. The rules are
// the platform's own: a target that is read-only, hidden, a folder or a link is never
// replaced, and nothing is copied into a folder that is not there.
std::string copyrefusal(int code, const FileFacts& target) {
    if (code == platform::error_path_not_found) return "target folder missing";
    if (code != 0) return "";
    if (target.kind == FileKind::folder) return "not a file (folder)";
    if (target.kind == FileKind::link) return "not a file (link)";
    if (target.kind == FileKind::device) return "not a file (device)";
    if (target.attributes & platform::attr_readonly) return "read-only";
    if (target.attributes & platform::attr_hidden) return "hidden";
    return "";
}

std::string sourcerefusal(const FileFacts& source) {
    if (source.kind == FileKind::device) return "not a file in the patch (device)";
    if (source.kind == FileKind::link && (source.attributes & platform::attr_directory))
        return "not a file in the patch (link to a folder)";
    return "";
}

// The other active patches of the target folder, with the names each would copy.
class Neighbours {
public:
    Neighbours(platform::Platform& platform, const Decision& own) : platform_(platform) {
        std::string ownname = basename(own.patchfolder);
        for (const ActivePatch& a : activepatches(platform, own.targetfolder)) {
            if (platform.compare(a.name, ownname) == 0) continue;
            decisions_.push_back({a.name, decide(platform, a.patchfolder, Direction::on,
                                                 own.cautious)});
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
    case Fate::nosource: {
        FileFacts source;
        if (d.mode == Mode::listed && platform.filefacts(e.source, source) != 0) {
            r.outcome = Outcome::fails;
            r.reason = "missing from the patch";
        } else {
            r.outcome = Outcome::passed;
        }
        break;
    }
    case Fate::copy: {
        FileFacts source, target;
        platform.filefacts(e.source, source);
        int code = platform.filefacts(e.target, target);
        r.reason = sourcerefusal(source);
        if (r.reason.empty()) r.reason = copyrefusal(code, target);
        r.outcome = !r.reason.empty() ? Outcome::fails
                    : code == 0       ? Outcome::replaced
                                      : Outcome::created;
        if (code == 0) r.alsoactive = neighbours.holding(e.name);
        break;
    }
    case Fate::remove: {
        FileFacts target;
        platform.filefacts(e.target, target);
        if (target.attributes & platform::attr_readonly) {
            r.outcome = Outcome::fails;
            r.reason = "read-only";
        } else {
            r.outcome = Outcome::deleted;
        }
        r.alsoactive = neighbours.holding(e.name);
        break;
    }
    }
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
    Neighbours neighbours(platform, d);
    plan.rows.reserve(d.entries.size());
    for (const Planned& e : d.entries) {
        plan.rows.push_back(row(platform, d, e, neighbours));
        ++plan.counts[static_cast<int>(plan.rows.back().outcome)];
    }

    FileFacts marker;
    int code = platform.filefacts(d.marker, marker);
    if (direction == Direction::on) {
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
    } else {
        if (code != 0 || marker.kind == FileKind::folder) {
            plan.marker = MarkerOutcome::notthere;
        } else if (marker.attributes & platform::attr_readonly) {
            plan.marker = MarkerOutcome::fails;
            plan.markerreason = "read-only";
        } else {
            plan.marker = MarkerOutcome::deleted;
        }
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
