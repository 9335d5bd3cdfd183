// The patch folders a game folder offers: what the main window lists without arguments.
#pragma once

#include "platform/platform.h"
#include "store/namelist.h"

namespace vantelo::store {

// A name list of the lower-cased names of the current folder's subfolders that carry no
// attribute but the folder's own (word exactly 16) and do not begin with ".".
StringList candidatefolders(platform::Platform& platform);

}  // namespace vantelo::store
