// What a switch will do with kept files (store/kept.h), decided with the rest before
// anything is touched, so that plan and the switch tell the same.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"
#include "store/kept.h"

namespace vantelo::store {

struct KeepStep {
    JournalKeep::Kind kind = JournalKeep::keeps;
    std::size_t entry = 0;  // its name's entry in the decision
    std::string file;       // givesback, passes: the kept file
    // keeps: the active patch whose copy is replaced, "" for a file of no patch; passes:
    // the patch that keeps this patch's copy of the name, to which the file passes.
    std::string patch;
    std::string drops;  // passes: that patch's kept file (this patch's copy), which goes
};

struct Keeping {
    // Why no switch may go ahead: the record cannot be read, and a switch would lose what
    // it holds. "" else.
    std::string refusal;
    KeptRecord record;
    std::vector<KeepStep> steps;  // in the order of the decision's entries

    // The step of the decision's entry `entry`, if it has one.
    const KeepStep* of(std::size_t entry) const;
};

// On: each name replaced is kept, unless the patch is on and the name holds its own copy.
// Off: a name still the patch's copy, or gone, gets its kept file back; one that holds
// another active patch's copy, made over this one's, passes the kept file to that patch.
Keeping decidekeeping(platform::Platform& platform, const Decision& decision);

// What Turn ON replaced that is not told otherwise, after the switch: the names that held
// another active patch's copies, by patch; "" when there are none.
std::string replacedmessage(const Keeping& keeping, const Decision& decision,
                            const std::vector<std::string>& failed);

}  // namespace vantelo::store
