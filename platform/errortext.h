// The system's own words for a Win32 error code, for a failure that has no reason of the
// program's: one line, without a full stop at its end; empty where the system has none.
#pragma once

#include <string>

namespace vantelo::platform {

std::string systemerrortext(int code);

}  // namespace vantelo::platform
