// Whether a target file is still the copy a patch put there.
#pragma once

#include <string>

#include "platform/platform.h"

namespace vantelo::store {

// A copy keeps its source's size and last-write time, so a target with both is still that
// copy. Where only the time differs (a file system that rounds times) the bytes decide.
// Anything but a plain file on either side is not the copy.
bool stillthecopy(platform::Platform& platform, const std::string& source,
                  const platform::FileFacts& sourcefacts, const std::string& target,
                  const platform::FileFacts& targetfacts);

// The same, looking both files up first.
bool stillthecopy(platform::Platform& platform, const std::string& source,
                  const std::string& target);

}  // namespace vantelo::store
