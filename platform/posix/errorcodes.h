// errno values as the Win32 error codes the program reports.
#pragma once

namespace vantelo::platform::posix {

int win32error(int err);

// The code of a lookup that failed (Located::error): a folder on the way missing, or a
// text that names nothing, is a path not found.
int locatecode(int error);

}  // namespace vantelo::platform::posix
