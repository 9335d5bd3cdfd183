// The other active patches of a target folder, with the names each would copy: what plan
// tells of a name and what Turn OFF must leave to them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"

namespace vantelo::store {

class Neighbours {
public:
    // The patches whose markers lie in `targetfolder`, but the one named `own`.
    Neighbours(platform::Platform& platform, const std::string& targetfolder, std::string_view own,
               bool cautious);

    bool empty() const { return patches_.empty(); }
    // The patches that would write the name, in the order of their markers.
    std::vector<std::string> holding(const std::string& name) const;
    // The first patch that would write the name with the very bytes the target holds; ""
    // for none.
    std::string samecopy(const std::string& name, const std::string& target) const;

private:
    struct Patch {
        std::string name;
        Decision decision;
        std::map<std::string, const Planned*> names;  // into decision.entries
    };

    platform::Platform& platform_;
    std::vector<Patch> patches_;
};

}  // namespace vantelo::store
