#include "platform/posix/attributes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>

#include <cctype>
#include <cerrno>

#include "platform/platform.h"
#include "platform/posix/pathtext.h"

namespace vantelo::platform::posix {

namespace {

// Hidden and system bits that a file server stored in the text form "0x..", which may
// be followed by a NUL and a binary record of its own (so the value can be long).
// `kept` turns false when the file system keeps no such attributes, so that a caller
// stops asking.
template <typename Read>
std::uint32_t dosbitswith(const Read& read, bool* kept) {
    char small[256];
    std::string big;
    const char* data = small;
    ssize_t n = read(small, sizeof small);
    if (n < 0 && errno == ERANGE) {
        ssize_t need = read(nullptr, 0);
        if (need > 0) {
            big.assign(static_cast<std::size_t>(need), '\0');
            n = read(big.data(), big.size());
            data = big.data();
        }
    }
    if (n < 0 && kept && (errno == ENOTSUP || errno == EOPNOTSUPP)) *kept = false;
    if (n < 0) return 0;
    std::string_view text(data, static_cast<std::size_t>(n));
    text = text.substr(0, text.find('\0'));
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return 0;
    std::uint32_t v = 0;
    std::size_t i = 2;
    for (; i < text.size() && i < 10 && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
        char c = text[i];
        v = v * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    if (i == 2) return 0;
    return v & (attr_hidden | attr_system);
}

std::uint32_t dosbits(const std::string& path, bool follow, bool* kept = nullptr) {
    return dosbitswith(
        [&](char* buf, std::size_t size) {
            return follow ? getxattr(path.c_str(), "user.DOSATTRIB", buf, size)
                          : lgetxattr(path.c_str(), "user.DOSATTRIB", buf, size);
        },
        kept);
}

// The attribute of `name` in the folder `dirfd` without walking the folder's path again
// for every entry (getxattrat, Linux 6.13); false once the kernel turned out not to have it.
std::atomic<bool> haveat{true};

struct XattrArgs {
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};

ssize_t getxattrat(int dirfd, const char* name, bool follow, char* buf, std::size_t size) {
#ifdef __linux__
    constexpr long nr = 464;  // the same on every architecture
    XattrArgs args{reinterpret_cast<std::uintptr_t>(buf), static_cast<std::uint32_t>(size), 0};
    return syscall(nr, dirfd, name, follow ? 0 : AT_SYMLINK_NOFOLLOW, "user.DOSATTRIB", &args,
                   sizeof args);
#else
    errno = ENOSYS;
    return -1;
#endif
}

std::uint32_t dosbitsat(int dirfd, const std::string& folder, const std::string& name, bool follow,
                        bool* kept) {
    if (haveat.load(std::memory_order_relaxed)) {
        bool missing = false;
        std::uint32_t bits = dosbitswith(
            [&](char* buf, std::size_t size) {
                ssize_t n = getxattrat(dirfd, name.c_str(), follow, buf, size);
                if (n < 0 && (errno == ENOSYS || errno == EPERM)) missing = true;
                return n;
            },
            kept);
        if (!missing) return bits;
        haveat.store(false, std::memory_order_relaxed);
    }
    return dosbits(childtext(folder, name), follow, kept);
}

// The word from an entry's lstat (and, for a link, what it points to); no extended
// attributes yet. `resolved` tells whether there is something to read them from.
std::uint32_t kindword(struct stat& st, std::string_view name, bool& resolved, const auto& follow) {
    std::uint32_t word = 0;
    bool link = S_ISLNK(st.st_mode);
    resolved = true;
    if (link) {
        word |= attr_reparse;
        resolved = follow(st);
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
    if (!name.empty() && name.front() == '.' && name != "." && name != "..") word |= attr_hidden;
    return word;
}

}  // namespace

std::uint32_t attributeword(const std::string& path, std::string_view name,
                            const struct stat* known) {
    struct stat st;
    if (known)
        st = *known;
    else if (lstat(path.c_str(), &st) != 0)
        return 0;
    bool link = S_ISLNK(st.st_mode), resolved = true;
    std::uint32_t word =
        kindword(st, name, resolved, [&](struct stat& s) { return stat(path.c_str(), &s) == 0; });
    if (resolved) word |= dosbits(path, link);
    return word;
}

std::uint32_t plainword(const std::string& path, std::string_view name, const struct stat* known) {
    struct stat st;
    if (known)
        st = *known;
    else if (lstat(path.c_str(), &st) != 0)
        return 0;
    bool resolved = true;
    return kindword(st, name, resolved,
                    [&](struct stat& s) { return stat(path.c_str(), &s) == 0; });
}

std::uint32_t entryword(int dirfd, const std::string& folder, const std::string& name,
                        unsigned char type, std::uint32_t excluded, bool& xattrs) {
    struct stat st;
    if (type == DT_DIR) {
        // A folder's word needs nothing of its mode: the directory entry said enough.
        st = {};
        st.st_mode = S_IFDIR;
    } else {
        // Only the kind and the mode bits count, and nothing need be asked of a server.
        struct statx sx;
        if (statx(dirfd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                  STATX_TYPE | STATX_MODE, &sx) != 0)
            return 0;
        st = {};
        st.st_mode = sx.stx_mode;
    }
    bool link = S_ISLNK(st.st_mode), resolved = true;
    std::uint32_t word = kindword(st, name, resolved, [&](struct stat& s) {
        return fstatat(dirfd, name.c_str(), &s, 0) == 0;
    });
    // The attribute can only add bits that pass an entry over; one passed over already
    // needs no look.
    if (resolved && xattrs && !(word & excluded))
        word |= dosbitsat(dirfd, folder, name, link, &xattrs);
    return word;
}

}  // namespace vantelo::platform::posix
