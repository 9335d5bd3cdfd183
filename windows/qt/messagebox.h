// The real modal boxes of the Qt front end.
#pragma once

#include "windows/messages.h"

namespace vantelo::windows::qt {

MessageBoxes& realboxes();

}  // namespace vantelo::windows::qt
