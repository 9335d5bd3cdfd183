// How often the POSIX backend has read a folder's names to build its case index. Tests
// use it to prove that a folder is read once, not once per name looked up in it.
#pragma once

#include <cstdint>

namespace vantelo::platform::posix {

std::uint64_t folderscans();

}  // namespace vantelo::platform::posix
