#include "store/samecopy.h"

namespace vantelo::store {

namespace {

// A link to a file is copied as that file, so its facts count as the file's.
bool plain(const platform::FileFacts& f) {
    return f.kind == platform::FileKind::file ||
           (f.kind == platform::FileKind::link && !(f.attributes & platform::attr_directory));
}

}  // namespace

bool stillthecopy(platform::Platform& platform, const std::string& source,
                  const platform::FileFacts& sourcefacts, const std::string& target,
                  const platform::FileFacts& targetfacts) {
    if (!plain(sourcefacts) || targetfacts.kind != platform::FileKind::file) return false;
    if (sourcefacts.size != targetfacts.size) return false;
    // Size and time are no proof: two patches unpacked from archives of a two-second grain
    // give files of one size and time, and an edit may keep both. The bytes decide.
    std::string a, b;
    return platform.readfile(source, a) == 0 && platform.readfile(target, b) == 0 && a == b;
}

bool stillthecopy(platform::Platform& platform, const std::string& source,
                  const std::string& target) {
    platform::FileFacts s, t;
    return platform.filefacts(source, s) == 0 && platform.filefacts(target, t) == 0 &&
           stillthecopy(platform, source, s, target, t);
}

}  // namespace vantelo::store
