/*
 * Moves the process into exefolder()'s folder and hands the platform's status back unjudged.
 */
#include "windows/programfolder.h"

#include "store/listing.h"

namespace vantelo::windows {

platform::Status enterprogramfolder(platform::Platform& platform) {
    return platform.enterfolder(store::exefolder(platform));
}

}  // namespace vantelo::windows
