// What a switch would do to each name, told before it is done: the decision the switch
// itself carries out, with the other active patches that hold each name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"
#include "store/keeping.h"

namespace vantelo::store {

struct PlanRow {
    DecidedName entry;  // as decide() has it
    // Where the target is there: the other active patches of the folder holding the name.
    std::vector<std::string> alsoactive;
    // What becomes of a kept file with the name: kept (on), given back or passed on (off).
    std::optional<KeepStep> keep;
};

struct Plan {
    Decision decision;           // a refused one (decision.refusal) has no rows
    Keeping keeping;             // a refused one (keeping.refusal) has no rows either
    std::vector<PlanRow> rows;   // one per entry of the decision, in its order
    int counts[fatecount] = {};  // rows by told() fate

    int count(Fate fate) const { return counts[static_cast<int>(fate)]; }
    // A copy, deletion or the marker would fail.
    bool wouldfail() const;
};

// Changes nothing. Raises what decide() raises.
Plan makeplan(platform::Platform& platform, const std::string& patchfolder, Direction direction,
              bool cautious);

}  // namespace vantelo::store
