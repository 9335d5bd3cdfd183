// Finding a path's entries whatever the case of its letters. Exact spellings are asked of
// the disk first; only a miss consults the folder's index of folded name -> real names,
// which is read once per folder and trusted while the folder's stamps are unchanged.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/posix/nametable.h"
#include "platform/posix/pathtext.h"

namespace vantelo::platform::posix {

// Marks a folder missing on the way to the last part (Win32 "path not found").
inline constexpr int pathmissing = ENOTDIR;

struct Located {
    // 0: the entry exists; ENOENT: only the last part is missing; pathmissing: a folder on
    // the way is missing; EINVAL: the text names nothing; other errno values as the disk
    // gave them (ENAMETOOLONG, EACCES, ...).
    int error = 0;
    std::string folder;  // real text of the folder holding the entry
    std::string name;    // real spelling when found, else as asked; empty for a bare folder
    // What the lookup's own stat calls saw, so that callers need not ask again: the entry
    // (not followed) when found with a name, and the folder once it was checked.
    bool entryknown = false, folderknown = false;
    struct stat entry {
    }, folderstat{};
    std::string path() const { return name.empty() ? folder : childtext(folder, name); }
};

// Safe to use from several threads at once: a switch prepares its copies side by side.
class FolderIndex {
public:
    Located locate(const PathText& p);
    // Real text of the folder made of the first `count` parts, or an error as above.
    Located locatefolder(const PathText& p, std::size_t count);

    // Held around a change of a folder, from fresh() to the after-call, where several
    // threads change folders: another thread's change in between would make the folder
    // look changed from outside and drop its index.
    std::unique_lock<std::recursive_mutex> guard() { return std::unique_lock(lock_); }

    // Call before changing a folder: true while its index (if any) still matches the disk.
    // The after-calls keep the index only when the folder was fresh before, so an outside
    // change is never hidden behind our own.
    bool fresh(const std::string& folder);
    void added(const std::string& folder, const std::string& name, bool wasfresh);
    void removed(const std::string& folder, const std::string& name, bool wasfresh);
    // A name moved to another within one folder: one look at the folder, not two.
    void renamed(const std::string& folder, const std::string& from, const std::string& to,
                 bool wasfresh);
    void changed(const std::string& folder, bool wasfresh);

private:
    struct Entry {
        timespec ctime{}, mtime{};
        NameTable names;
    };
    using Key = std::pair<dev_t, ino_t>;

    Entry* index(const std::string& folder, const struct stat* known);
    // The real name matching `name` without regard to case, first in byte order; "" if none.
    // `known`: the folder's stat from this same lookup, if it made one.
    std::string match(const std::string& folder, const std::string& name, const struct stat* known);
    Entry* current(const std::string& folder, struct stat& st, const struct stat* known = nullptr);
    void restamp(const std::string& folder, bool wasfresh, void (*edit)(Entry&, const std::string&),
                 const std::string& name);

    std::recursive_mutex lock_;  // recursive: a change holds it over its own after-calls
    std::map<Key, Entry> folders_;
    std::set<Key> missed_;  // large folders read once for a miss, not kept
    Entry once_;            // the index of one of them, for the lookup that read it alone
    std::string checked_;   // folder whose index the current lookup found up to date
};

}  // namespace vantelo::platform::posix
