#include "platform/posix/folderindex.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/posix/casefold.h"
#include "platform/posix/scancount.h"

namespace vantelo::platform::posix {

namespace {

std::atomic<std::uint64_t> scans{0};

// Folders whose index is kept at once; past this all of them are dropped, each to be read
// again on its next miss.
constexpr std::size_t maxfolders = 256;

// Names past which a folder's index is kept only from its second miss on.
constexpr std::size_t largefolder = 4096;

bool same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool isfolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::uint64_t folderscans() { return scans.load(); }

FolderIndex::Entry* FolderIndex::current(const std::string& folder, struct stat& st,
                                         const struct stat* known) {
    if (known)
        st = *known;
    else if (stat(folder.c_str(), &st) != 0)
        return nullptr;
    auto it = folders_.find(Key{st.st_dev, st.st_ino});
    if (it == folders_.end()) return nullptr;
    if (same(it->second.ctime, st.st_ctim) && same(it->second.mtime, st.st_mtim)) {
        checked_ = folder;
        return &it->second;
    }
    // A stat taken before another thread's change of ours was restamped is stale, not a
    // change from outside: asked again under the lock before the index goes.
    if (known) return current(folder, st, nullptr);
    folders_.erase(it);
    return nullptr;
}

FolderIndex::Entry* FolderIndex::index(const std::string& folder, const struct stat* known) {
    struct stat st;
    if (Entry* e = current(folder, st, known)) return e;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Stamps from before the read: a change during it makes the next use read again.
    if (fstat(fd, &st) != 0) {
        close(fd);
        return nullptr;
    }
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return nullptr;
    }
    ++scans;
    checked_ = folder;
    Entry e;
    e.ctime = st.st_ctim;
    e.mtime = st.st_mtim;
    while (dirent* d = readdir(dir)) {
        std::string_view n = d->d_name;
        if (n == "." || n == "..") continue;
        e.names.add(n);
    }
    closedir(dir);
    e.names.compact();
    const Key key{st.st_dev, st.st_ino};
    // A large folder asked about once (a patch folder for its file list) is not worth its
    // index's memory: kept from its second miss on, when a folder often has many.
    if (e.names.size() > largefolder && missed_.insert(key).second) {
        once_ = std::move(e);
        return &once_;
    }
    if (folders_.size() >= maxfolders) {
        folders_.clear();
        missed_.clear();
    }
    return &(folders_[key] = std::move(e));
}

std::string FolderIndex::match(const std::string& folder, const std::string& name,
                               const struct stat* known) {
    std::lock_guard guard(lock_);
    Entry* e = index(folder, known);
    if (!e) return {};
    std::string real(e->names.first(foldkey(name)));
    if (e == &once_) once_ = Entry{};
    return real;
}

Located FolderIndex::locatefolder(const PathText& p, std::size_t count) {
    Located r;
    if (!p.valid) {
        r.error = EINVAL;
        return r;
    }
    std::string exact = foldertext(p, count);
    struct stat st;
    if (stat(exact.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            r.folder = exact;
            r.folderknown = true;
            r.folderstat = st;
            return r;
        }
    } else if (errno == ENAMETOOLONG) {
        r.error = errno;
        return r;
    }
    std::string cur = foldertext(p, 0);
    bool curknown = false;
    for (std::size_t i = 0; i < count; ++i) {
        std::string next = childtext(cur, p.parts[i]);
        if (stat(next.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                r.error = errno == ENOTDIR ? pathmissing : errno;
                return r;
            }
            std::string real = match(cur, p.parts[i], curknown ? &r.folderstat : nullptr);
            if (real.empty()) {
                r.error = pathmissing;
                return r;
            }
            next = childtext(cur, real);
            if (stat(next.c_str(), &st) != 0) {
                r.error = pathmissing;
                return r;
            }
        }
        if (!S_ISDIR(st.st_mode)) {
            r.error = pathmissing;
            return r;
        }
        cur = std::move(next);
        curknown = true;
        r.folderstat = st;
    }
    r.folder = std::move(cur);
    r.folderknown = curknown;
    return r;
}

// The disk is asked with nothing held, so that lookups side by side do not wait on each
// other; only the index itself is held.
Located FolderIndex::locate(const PathText& p) {
    {
        std::lock_guard guard(lock_);
        checked_.clear();
    }
    Located r;
    if (!p.valid) {
        r.error = EINVAL;
        return r;
    }
    if (p.parts.empty()) {
        r.folder = foldertext(p, 0);
        if (!isfolder(r.folder)) r.error = pathmissing;
        return r;
    }
    const std::string& last = p.parts.back();
    std::size_t n = p.parts.size();
    struct stat st;
    std::string exact = foldertext(p, n);
    if (lstat(exact.c_str(), &st) == 0) {
        r.folder = foldertext(p, n - 1);
        r.name = last;
        r.entryknown = true;
        r.entry = st;
        return r;
    }
    if (errno == ENAMETOOLONG) {
        r.error = errno;
        return r;
    }
    int exacterror = errno;
    r = locatefolder(p, n - 1);
    if (r.error) return r;
    r.name = last;
    if (r.folder == foldertext(p, n - 1)) {
        // The folder was found as spelt: the exact lookup above already asked for `last`.
        if (exacterror != ENOENT) {
            r.error = exacterror == ENOTDIR ? pathmissing : exacterror;
            return r;
        }
    } else if (lstat(childtext(r.folder, last).c_str(), &st) == 0) {
        r.entryknown = true;
        r.entry = st;
        return r;
    } else if (errno != ENOENT) {
        r.error = errno;
        return r;
    }
    std::string real = match(r.folder, last, r.folderknown ? &r.folderstat : nullptr);
    if (real.empty() || lstat(childtext(r.folder, real).c_str(), &st) != 0) {
        r.error = ENOENT;
        return r;
    }
    r.name = std::move(real);
    r.entryknown = true;
    r.entry = st;
    return r;
}

bool FolderIndex::fresh(const std::string& folder) {
    std::lock_guard guard(lock_);
    // Just checked by the lookup that found the entry: asking the disk again adds nothing.
    if (!checked_.empty() && folder == checked_) return true;
    struct stat st;
    return current(folder, st) != nullptr;
}

void FolderIndex::restamp(const std::string& folder, bool wasfresh,
                          void (*edit)(Entry&, const std::string&), const std::string& name) {
    checked_.clear();
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return;
    auto it = folders_.find(Key{st.st_dev, st.st_ino});
    if (it == folders_.end()) return;
    if (!wasfresh) {
        folders_.erase(it);
        return;
    }
    if (edit) edit(it->second, name);
    it->second.ctime = st.st_ctim;
    it->second.mtime = st.st_mtim;
}

void FolderIndex::added(const std::string& folder, const std::string& name, bool wasfresh) {
    std::lock_guard guard(lock_);
    restamp(
        folder, wasfresh, [](Entry& e, const std::string& n) { e.names.add(n); }, name);
}

void FolderIndex::removed(const std::string& folder, const std::string& name, bool wasfresh) {
    std::lock_guard guard(lock_);
    restamp(
        folder, wasfresh, [](Entry& e, const std::string& n) { e.names.remove(n); }, name);
}

void FolderIndex::renamed(const std::string& folder, const std::string& from, const std::string& to,
                          bool wasfresh) {
    std::lock_guard guard(lock_);
    // The two names travel as one text: the edit takes a name, and a NUL is in neither.
    restamp(
        folder, wasfresh,
        [](Entry& e, const std::string& both) {
            const std::size_t cut = both.find('\0');
            e.names.remove(both.substr(0, cut));
            e.names.add(both.substr(cut + 1));
        },
        from + '\0' + to);
}

void FolderIndex::changed(const std::string& folder, bool wasfresh) {
    std::lock_guard guard(lock_);
    restamp(folder, wasfresh, nullptr, {});
}

}  // namespace vantelo::platform::posix
