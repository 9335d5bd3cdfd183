// The real boxes of the Win32 front end: the system's own MessageBoxW.
#pragma once

#include "windows/messages.h"

namespace vantelo::windows::win32 {

MessageBoxes& realboxes();

}  // namespace vantelo::windows::win32
