#include "platform/posix/attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdlib>

#include "platform/platform.h"

namespace vantelo::platform::posix {

namespace {

// Hidden and system bits that a file server stored in the text form "0x..".
std::uint32_t dosbits(const std::string& path, bool follow) {
    char buf[32];
    ssize_t n = follow ? getxattr(path.c_str(), "user.DOSATTRIB", buf, sizeof buf - 1)
                       : lgetxattr(path.c_str(), "user.DOSATTRIB", buf, sizeof buf - 1);
    if (n < 3 || buf[0] != '0' || (buf[1] != 'x' && buf[1] != 'X')) return 0;
    buf[n] = '\0';
    char* end = nullptr;
    unsigned long v = std::strtoul(buf + 2, &end, 16);
    if (end == buf + 2) return 0;
    return static_cast<std::uint32_t>(v) & (attr_hidden | attr_system);
}

}  // namespace

std::uint32_t attributeword(const std::string& path, std::string_view name,
                            const struct stat* known) {
    struct stat st;
    if (known)
        st = *known;
    else if (lstat(path.c_str(), &st) != 0)
        return 0;
    std::uint32_t word = 0;
    bool link = S_ISLNK(st.st_mode);
    bool resolved = true;
    if (link) {
        word |= attr_reparse;
        resolved = stat(path.c_str(), &st) == 0;
    }
    if (!resolved) {
        word |= attr_archive;
    } else if (S_ISDIR(st.st_mode)) {
        word |= attr_directory;
    } else if (S_ISREG(st.st_mode)) {
        word |= attr_archive;
        if ((st.st_mode & 0222) == 0) word |= attr_readonly;
    } else {
        word |= attr_archive | attr_system;  // FIFO, socket, device
    }
    // "." and ".." are the folder itself and its parent, not dot-files.
    if (!name.empty() && name.front() == '.' && name != "." && name != "..")
        word |= attr_hidden;
    if (resolved) word |= dosbits(path, link);
    return word;
}

}  // namespace vantelo::platform::posix
