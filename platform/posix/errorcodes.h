// errno values as the Win32 error codes the program reports.
#pragma once

#include "platform/status.h"

namespace vantelo::platform::posix {

Status win32error(int err);

// The code of a lookup that failed (Located::error): a folder on the way missing, or a
// text that names nothing, is a path not found.
Status locatecode(int error);

}  // namespace vantelo::platform::posix
