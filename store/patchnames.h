// Names as a target folder tells them apart, and the names a patch means to write: what
// plan, status and conflicts share.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"

namespace vantelo::store {

// A key equal for two names exactly when the target folder takes them for one file:
// "\" and "/" alike, "." and empty parts dropped, ".." taking the part before it away, case
// ignored as the collation ignores it.
std::string namekey(platform::Platform& platform, const std::string& name);

// The entries that the target folder takes for one name, for each name met more than once,
// in the entries' order; only entries that `takespart` are looked at. Found by the keys'
// hashes (`hash`), so that no key of every name is held at once.
using KeyHash = std::function<std::size_t(const std::string& key)>;
std::vector<std::vector<std::size_t>> samenames(
    platform::Platform& platform, const std::vector<DecidedName>& entries,
    const std::function<bool(const DecidedName&)>& takespart,
    const KeyHash& hash = std::hash<std::string>{});

// The names a patch means to write when turned on (the decision's copies, and those that
// the target's state would make fail), by namekey: where more than one entry lands on one
// target, the first.
std::map<std::string, const DecidedName*> wouldcopy(platform::Platform& platform,
                                                    const Decision& decision);

// Sweeps what dead runs left in each subfolder of `targetfolder` ("" or ending in a
// separator) that one of `names` lies in, once each; the target folder itself is its
// hold's to sweep.
void sweepsubfolders(platform::Platform& platform, const std::string& targetfolder,
                     const std::vector<std::string_view>& names);

}  // namespace vantelo::store
