// The real boxes of the Win32 front end: the system's own MessageBoxA.
#pragma once

#include "windows/messages.h"

namespace vantelo::windows::win32 {

MessageBoxes& realboxes();

}  // namespace vantelo::windows::win32
