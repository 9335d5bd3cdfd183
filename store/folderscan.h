// The main window's scan of the current folder for patch folders, kept here so that the
// benchmarks time the very code the window runs.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace vantelo::store {

// Lower-cased names of the current folder's subfolders that carry no attribute but the
// folder's own (word exactly 16) and do not begin with ".", in the search's order.
std::vector<std::string> scanfolders(platform::Platform& platform);

}  // namespace vantelo::store
