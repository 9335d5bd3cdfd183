// Whether a target file is still the copy a patch put there.
#pragma once

#include <string>

#include "platform/platform.h"

namespace vantelo::store {

// A target is still the copy where it has its source's size and bytes, whatever its
// last-write time (a file system may round it). Anything but a plain file on either side
// is not the copy.
bool stillthecopy(platform::Platform& platform, const std::string& source,
                  const platform::FileFacts& sourcefacts, const std::string& target,
                  const platform::FileFacts& targetfacts);

// The same, looking both files up first.
bool stillthecopy(platform::Platform& platform, const std::string& source,
                  const std::string& target);

}  // namespace vantelo::store
