// The names that two or more patch folders would write into one target folder.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace vantelo::store {

struct Writer {
    std::string patchfolder;  // as given
    std::string name;         // the entry as that patch spells it
    bool active = false;      // its marker is in the target folder
};

struct Conflict {
    std::string name;             // as the first of its patches spells it
    std::vector<Writer> writers;  // in the order the patch folders were given
};

// Names compared as the target folder compares them; the patches' target folders too.
// In the collation's order of the names. Raises what decide() raises.
std::vector<Conflict> findconflicts(platform::Platform& platform,
                                    const std::vector<std::string>& patchfolders, bool cautious);

}  // namespace vantelo::store
