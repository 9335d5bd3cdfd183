// What a folder is beyond its spelling: where a path to it leads, the one path that links
// and "." and ".." lead to, and whether its volume takes writes.
#include <sys/statvfs.h>

#include <cstdlib>

#include "platform/posix/platform.h"

namespace vantelo::platform::posix {

Located PosixPlatform::locatefolder(const std::string& folder) {
    PathText p = resolvepath(folder);
    return index_.locatefolder(p, p.parts.size());
}

bool PosixPlatform::readonlyvolume(const std::string& folder) {
    Located loc = locatefolder(folder);
    struct statvfs vfs;
    return !loc.error && statvfs(loc.folder.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY);
}

std::string PosixPlatform::realfolder(const std::string& folder) {
    Located loc = locatefolder(folder);
    if (loc.error) return {};
    char* real = ::realpath(loc.folder.c_str(), nullptr);
    if (!real) return {};
    std::string out(real);
    std::free(real);
    return out;
}

}  // namespace vantelo::platform::posix
