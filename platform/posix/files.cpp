// File tests, an entry's facts, delete and whole-file read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/devicename.h"
#include "platform/posix/attributes.h"
#include "platform/posix/errorcodes.h"
#include "platform/posix/mask.h"
#include "platform/posix/platform.h"

namespace vantelo::platform::posix {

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
        return gather(path, attr_anyfile, found).ok() &&
               !(found.front().attributes & attr_directory);
    }
    Located loc = index_.locate(p);
    if (loc.error) return false;
    std::uint32_t word = attributeword(loc.path(), loc.name, known(loc));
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

Status PosixPlatform::filefacts(const std::string& path, FileFacts& facts) {
    facts = FileFacts{};
    Located loc;
    if (Status found = locatefile(path, loc); !found.ok()) return found;
    struct stat own;
    if (Status seen = ownstat(loc, own); !seen.ok()) return seen;
    struct stat st = own;
    if (S_ISLNK(own.st_mode) && stat(loc.path().c_str(), &st) != 0) st = own;
    facts.kind = S_ISLNK(own.st_mode)   ? FileKind::link
                 : S_ISDIR(own.st_mode) ? FileKind::folder
                 : S_ISREG(own.st_mode) ? FileKind::file
                                        : FileKind::device;
    facts.name = loc.name;
    facts.attributes = attributeword(loc.path(), loc.name, &own);
    facts.size = static_cast<std::uint64_t>(st.st_size);
    facts.writetime =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return {};
}

Status PosixPlatform::deletefile(const std::string& path) {
    Located loc;
    if (Status found = locatefile(path, loc); !found.ok()) return found;
    std::uint32_t word = attributeword(loc.path(), loc.name, known(loc));
    if (word == 0) return error_file_not_found;
    if (word & (attr_readonly | attr_directory)) return error_access_denied;
    bool wasfresh = index_.fresh(loc.folder);
    if (unlink(loc.path().c_str()) != 0) return win32error(errno);
    index_.removed(loc.folder, loc.name, wasfresh);
    return {};
}

Status PosixPlatform::readfile(const std::string& path, std::string& content) {
    content.clear();
    if (namesdevice(path)) return error_invalid_name;
    PathText p = resolvepath(path);
    if (!p.valid) return error_path_not_found;
    Located loc = index_.locate(p);
    if (loc.error) return locatecode(loc.error);
    struct stat st;
    if (stat(loc.path().c_str(), &st) != 0) return win32error(errno);
    if (!S_ISREG(st.st_mode) || p.trailing) return error_access_denied;
    Fd fd(open(loc.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return win32error(errno);
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return error_access_denied;
    std::string data;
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
