// Start-up of the window program: its own folder becomes the current folder.
#pragma once

#include "platform/platform.h"

namespace vantelo::windows {

// Makes the program folder the current folder, so that the folder scan, the game data
// check, the patch folders handed to the switch and the markers all lie in one folder,
// however the program was started (a shortcut's "Start in", or as administrator, which
// starts in the system folder). Before the first refresh. A folder that cannot be entered
// leaves the current folder as it was.
platform::Status enterprogramfolder(platform::Platform& platform);

}  // namespace vantelo::windows
