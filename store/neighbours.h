// The active patches of a target folder, each with the names its Turn ON would write: what
// status reads back, what plan tells of a name, and what Turn OFF must leave to the others.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"
#include "store/marker.h"

namespace vantelo::store {

class Neighbours {
public:
    struct Patch {
        ActivePatch active;
        Decision decision;  // its Turn ON, as decide() has it
        std::string error;  // why its names could not be read (an unreadable list)
        std::map<std::string, const DecidedName*> names;  // wouldcopy(): into decision
    };

    // The patches whose markers lie in `targetfolder` ("" or ending in a separator), in the
    // order of their markers, but the one named `own` where one is named.
    Neighbours(platform::Platform& platform, const std::string& targetfolder, std::string_view own,
               bool cautious);
    Neighbours(const Neighbours&) = delete;
    Neighbours& operator=(const Neighbours&) = delete;

    const std::vector<Patch>& patches() const { return patches_; }
    // The patches that would write the name, in the order of their markers.
    std::vector<std::string> holding(const std::string& name) const;
    // The first patch but `except` whose copy of the name the target holds (the very
    // bytes); "" for none.
    std::string holder(const std::string& name, const std::string& target,
                       std::string_view except = {}) const;

private:
    platform::Platform& platform_;
    std::vector<Patch> patches_;
};

}  // namespace vantelo::store
