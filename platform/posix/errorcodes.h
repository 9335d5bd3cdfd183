// errno values as the Win32 error codes the program reports.
#pragma once

namespace vantelo::platform::posix {

int win32error(int err);

}  // namespace vantelo::platform::posix
