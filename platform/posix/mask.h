// Win32 search masks: "*" any run, "?" any one character, letters without regard to case.
#pragma once

#include <string_view>

namespace vantelo::platform::posix {

bool haswildcard(std::string_view s);

// True when `name` matches `mask` (one path component each).
bool maskmatches(std::string_view mask, std::string_view name);

}  // namespace vantelo::platform::posix
