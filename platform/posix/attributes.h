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

// attributeword() without the bits of extended attributes (hidden, system), which no
// delete asks after: one call fewer per file.
std::uint32_t plainword(const std::string& path, std::string_view name,
                        const struct stat* known = nullptr);

// The same for `name` in the open folder `dirfd`, whose text is `folder`, as a search
// reads many; `type` is the entry's d_type from readdir (DT_UNKNOWN when not known).
// A word that has a bit of `excluded` may lack the bits of extended attributes. `xattrs`
// starts true and turns false once the file system says it keeps none, so that the rest
// of the search does not ask.
std::uint32_t entryword(int dirfd, const std::string& folder, const std::string& name,
                        unsigned char type, std::uint32_t excluded, bool& xattrs);

}  // namespace vantelo::platform::posix
