#include "store/samecopy.h"

#include "store/listing.h"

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
                  const platform::FileFacts& targetfacts, bool bytes) {
    if (!plain(sourcefacts) || targetfacts.kind != platform::FileKind::file) return false;
    if (sourcefacts.size != targetfacts.size) return false;
    if (!bytes && sourcefacts.writetime == targetfacts.writetime) return true;
    std::string a, b;
    return platform.readfile(source, a).ok() && platform.readfile(target, b).ok() && a == b;
}

bool stillthecopy(platform::Platform& platform, const std::string& source,
                  const std::string& target) {
    platform::FileFacts s, t;
    return platform.filefacts(source, s).ok() && platform.filefacts(target, t).ok() &&
           stillthecopy(platform, source, s, target, t, true);
}

Lookalikes::Lookalikes(platform::Platform& platform, const std::string& targetfolder,
                       std::string_view own)
    : platform_(platform), targetfolder_(targetfolder) {
    for (FolderSearch search(platform, targetfolder + "*", platform::attr_anyfile); search.more();
         search.next()) {
        // Any patch folder, whatever else its word holds (read-only, hidden, a link): one
        // more doubt costs a comparison of bytes, one less could take another patch's file
        // for this one's copy, and Turn OFF would delete it.
        const platform::FindEntry& e = search.entry();
        if (patchfolderentry(e) && platform.compare(e.name, own) != 0) folders_.push_back(e.name);
    }
}

bool Lookalikes::doubt(const std::string& name, const platform::FileFacts& target) const {
    for (const std::string& folder : folders_) {
        platform::FileFacts other;
        if (platform_.filefacts(targetfolder_ + folder + "\\" + name, other).ok() &&
            other.kind == platform::FileKind::file && other.size == target.size &&
            other.writetime == target.writetime)
            return true;
    }
    return false;
}

}  // namespace vantelo::store
