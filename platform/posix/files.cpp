// File tests, an entry's facts, delete and whole-file read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>

#include "platform/devicename.h"
#include "platform/posix/attributes.h"
#include "platform/posix/errorcodes.h"
#include "platform/posix/mask.h"
#include "platform/posix/platform.h"

namespace vantelo::platform::posix {

// Describes the entry itself, a link not being followed. The lookup's own lstat is used where
// there is one, which spares a second call.
Status ownstat(const Located& loc, struct stat& own) {
    if (loc.entryknown)
        own = loc.entry;
    else if (lstat(loc.path().c_str(), &own) != 0)
        return win32error(errno);
    return {};
}

bool PosixPlatform::fileexists(const std::string& path) {
    if (namesdevice(path)) return false;
    PathText p = resolvepath(path);
    if (!p.valid || p.parts.empty() || p.trailing) return false;
    if (haswildcard(p.parts.back())) {
        // Asked through the search, the first entry it reports decides.
        std::vector<FindEntry> found;
        // Taking front() relies on a successful search giving at least one entry.
        return gather(path, attr_anyfile, found).ok() &&
               !(found.front().attributes & attr_directory);
    }
    Located loc = index_.locate(p);
    if (loc.error) return false;
    std::uint32_t word = attributeword(loc.path(), loc.name, known(loc));
    // A word of 0 means there is no such entry, so it must not pass as a file without attributes.
    return word != 0 && !(word & attr_directory);
}

bool PosixPlatform::folderexists(const std::string& path) {
    if (namesdevice(path)) return false;
    PathText p = resolvepath(path);
    Located loc = index_.locate(p);
    if (loc.error) return false;
    return (attributeword(loc.path(), loc.name, known(loc)) & attr_directory) != 0;
}

Status PosixPlatform::locatefile(const std::string& path, Located& loc) {
    if (namesdevice(path)) return error_invalid_name;
    PathText p = resolvepath(path);
    if (!namesfile(p)) return error_path_not_found;
    loc = index_.locate(p);
    return loc.error ? locatecode(loc.error) : Status();
}

// For a link, kind and attributes are the link's own, while size and write time are those of the
// file it leads to.
Status PosixPlatform::filefacts(const std::string& path, FileFacts& facts) {
    facts = FileFacts{};
    Located loc;
    if (Status found = locatefile(path, loc); !found.ok()) return found;
    struct stat own;
    if (Status seen = ownstat(loc, own); !seen.ok()) return seen;
    struct stat st = own;
    // A link that leads nowhere falls back to its own size and time, so the call still succeeds.
    if (S_ISLNK(own.st_mode) && stat(loc.path().c_str(), &st) != 0) st = own;
    facts.kind = S_ISLNK(own.st_mode)   ? FileKind::link
                 : S_ISDIR(own.st_mode) ? FileKind::folder
                 : S_ISREG(own.st_mode) ? FileKind::file
                                        : FileKind::device;
    facts.name = loc.name;
    facts.attributes = attributeword(loc.path(), loc.name, &own);
    facts.size = static_cast<std::uint64_t>(st.st_size);
    // Nanoseconds since the epoch: 2 s and 5 ns give 2000000005.
    facts.writetime =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return {};
}

Status PosixPlatform::deletefile(const std::string& path) {
    Located loc;
    if (Status found = locatefile(path, loc); !found.ok()) return found;
    std::uint32_t word = plainword(loc.path(), loc.name, known(loc));
    if (word == 0) return error_file_not_found;
    // Tested here because unlink asks for write permission on the folder, not on the file, and
    // would remove a read-only one.
    if (word & (attr_readonly | attr_directory)) return error_access_denied;
    // Held open over the unlink, so that freeing its blocks is the releaser's work.
    const bool hold = loc.entryknown && replaced_.suits(loc.entry.st_dev, loc.folder);
    // O_PATH needs no read permission on the file, and O_NOFOLLOW holds a link rather than its
    // target.
    Fd old(hold ? open(loc.path().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1);
    {
        // One guard spans the freshness test, the unlink and the index's update. Freshness is
        // asked first because the unlink itself changes the folder.
        const auto guard = index_.guard();
        bool wasfresh = index_.fresh(loc.folder);
        if (unlink(loc.path().c_str()) != 0) return win32error(errno);
        index_.removed(loc.folder, loc.name, wasfresh);
    }
    if (old.get() >= 0) replaced_.release(old.take());
    return {};
}

Status PosixPlatform::movefile(const std::string& from, const std::string& to, bool replace) {
    Located src;
    if (Status found = locatefile(from, src); !found.ok()) return found;
    struct stat own;
    if (Status seen = ownstat(src, own); !seen.ok()) return seen;
    // The mode is the entry's own, so a link to a folder passes this test and is moved as a link.
    if (S_ISDIR(own.st_mode)) return error_access_denied;
    if (namesdevice(to)) return error_invalid_name;
    PathText t = resolvepath(to);
    if (!namesfile(t)) return error_path_not_found;
    Located dst = index_.locate(t);
    if (dst.error && dst.error != ENOENT) return locatecode(dst.error);
    const bool there = dst.error == 0;
    if (there && !replace) return error_already_exists;
    if (there && !replaceable(attributeword(dst.path(), dst.name, known(dst)), false))
        return error_access_denied;
    const std::string path = dst.path();
    const auto guard = index_.guard();
    const bool onefolder = src.folder == dst.folder;
    bool srcfresh = index_.fresh(src.folder);
    bool dstfresh = onefolder ? srcfresh : index_.fresh(dst.folder);
    int moved;
    if (there) {
        moved = rename(src.path().c_str(), path.c_str());
    } else {
        // The lookup was made before the guard was taken. A name that has appeared since then
        // makes this call fail with EEXIST instead of being overwritten, and link() below refuses
        // it likewise.
        moved = renameat2(AT_FDCWD, src.path().c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && errno == EINVAL) {  // no RENAME_NOREPLACE here: a link will do
            moved = link(src.path().c_str(), path.c_str());
            if (moved == 0) unlink(src.path().c_str());
        }
    }
    if (moved != 0) {
        // errno is turned into a code before the index is called, which could change it.
        Status code = errno == EEXIST ? Status(error_already_exists) : win32error(errno);
        // Passing false keeps the index from counting as fresh: with EEXIST, for one, its lookup
        // had missed a name that is there.
        index_.changed(dst.folder, false);
        return code;
    }
    if (onefolder && !there) {
        index_.renamed(src.folder, src.name, dst.name, srcfresh);
        return {};
    }
    index_.removed(src.folder, src.name, srcfresh);
    // Within one folder, removed() has already used the freshness taken before the rename, so
    // false is passed here; a second folder still passes its own.
    if (there)
        index_.changed(dst.folder, dstfresh && !onefolder);
    else
        index_.added(dst.folder, dst.name, dstfresh);
    return {};
}

unsigned PosixPlatform::parallelism() {
    // hardware_concurrency() may return 0 when the count is unknown, which becomes 1; 16 becomes
    // 8.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

Status PosixPlatform::readfile(const std::string& path, std::string& content) {
    // Filled again only at the very end, so a failed read leaves it empty rather than holding a
    // part.
    content.clear();
    if (namesdevice(path)) return error_invalid_name;
    PathText p = resolvepath(path);
    if (!p.valid) return error_path_not_found;
    Located loc = index_.locate(p);
    if (loc.error) return locatecode(loc.error);
    struct stat st;
    if (stat(loc.path().c_str(), &st) != 0) return win32error(errno);
    // Tested before the open, so that a FIFO or device found here is not opened. The fstat below
    // repeats the test on the descriptor, since the path may lead to another file by then.
    if (!S_ISREG(st.st_mode) || p.trailing) return error_access_denied;
    Fd fd(open(loc.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return win32error(errno);
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return error_access_denied;
    std::string data;
    // The extra byte gives the read that finds the end some room: a file of 100 bytes gets 101,
    // the first read can take 100 and the next returns 0 without the buffer being doubled. A file
    // reporting size 0 starts with 1 byte and grows from there.
    data.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == data.size()) data.resize(data.size() * 2);
        ssize_t n = read(fd.get(), data.data() + have, data.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return win32error(errno);
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    data.resize(have);
    content = std::move(data);
    return {};
}

}  // namespace vantelo::platform::posix
