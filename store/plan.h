// What a switch would do to each name, told before it is done: the decision the switch
// itself carries out, with what the disk says about each target.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"

namespace vantelo::store {

enum class Outcome {
    created,    // on: a new file
    replaced,   // on: an existing file overwritten
    critical,   // skipped by cautious mode, with its message
    fails,      // the copy or deletion would fail (see reason)
    climbs,     // ignored: a ".." part
    passed,     // on: a subfolder of the patch; nothing to copy
    deleted,    // off: the file is deleted
    notthere,   // off: no file of that name in the target folder
    changed,    // off: no longer the patch's copy; left in place and named
};
inline constexpr int outcomecount = 9;

struct PlanRow {
    Planned entry;                        // as decide() has it
    Outcome outcome = Outcome::created;
    std::string reason;                   // fails: in a few words, as the switch gives it
    // Where the target is there: the other active patches of the folder holding the name.
    std::vector<std::string> alsoactive;
};

enum class MarkerOutcome { written, rewritten, deleted, notthere, fails };

struct Plan {
    Decision decision;          // a refused one (decision.refusal) has no rows
    std::vector<PlanRow> rows;  // one per entry of the decision, in its order
    MarkerOutcome marker = MarkerOutcome::written;
    std::string markerreason;   // fails
    int counts[outcomecount] = {};
    bool wouldfail() const;
};

// Changes nothing. Raises what decide() raises.
Plan makeplan(platform::Platform& platform, const std::string& patchfolder,
              Direction direction, bool cautious);

// "new", "replaces", "critical", "fails", "climbs", "folder", "deletes", "absent",
// "changed".
const char* outcomename(Outcome outcome);
// "writes", "rewrites", "deletes", "absent", "fails".
const char* markeroutcomename(MarkerOutcome outcome);

}  // namespace vantelo::store
