// Names as a target folder tells them apart, and the patches active in a target folder:
// what plan, status and conflicts share.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"

namespace vantelo::store {

// A key equal for two names exactly when the target folder takes them for one file:
// "\" and "/" alike, "." and empty parts dropped, ".." taking the part before it away, case
// ignored as the collation ignores it.
std::string namekey(platform::Platform& platform, const std::string& name);

struct ActivePatch {
    std::string marker;       // the marker's name as listed ("nightsky.act")
    std::string name;         // the patch folder's name: the marker's without ".act"
    std::string patchfolder;  // the target folder followed by that name
};

// The markers in a target folder ("" for the current one; else ending in a separator),
// as the main window lists them.
std::vector<ActivePatch> activepatches(platform::Platform& platform,
                                       const std::string& targetfolder);

// The names a patch means to write when turned on (the decision's copies, and those that
// the target's state would make fail), by namekey: where more than one entry lands on one
// target, the first.
std::map<std::string, const Planned*> wouldcopy(platform::Platform& platform,
                                                const Decision& decision);

}  // namespace vantelo::store
