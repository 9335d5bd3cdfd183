// The Win32 attribute word of a POSIX directory entry.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vantelo::platform::posix {

// The word of the entry at `path`, whose own name is `name`; 0 when there is no entry.
// A symbolic link carries 1024 with the kind of what it points to; a dangling or looping
// link reads as a file (1056), which nothing can open.
// `known`: the entry's lstat when the caller already has it.
std::uint32_t attributeword(const std::string& path, std::string_view name,
                            const struct stat* known = nullptr);

}  // namespace vantelo::platform::posix
