// The platform on Linux: Win32 semantics over a case-sensitive POSIX file system, and what
// the backend's files share to give them.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/collation.h"
#include "platform/posix/folderindex.h"
#include "platform/posix/releaser.h"

namespace vantelo::platform::posix {

// A file path: parts to walk, not a bare folder and not "name\".
inline bool namesfile(const PathText& p) { return p.valid && !p.parts.empty() && !p.trailing; }

// The lookup's own lstat of the entry, where it made one.
inline const struct stat* known(const Located& loc) {
    return loc.entryknown ? &loc.entry : nullptr;
}
// The entry's own stat, a link not followed: the lookup's, else asked now.
Status ownstat(const Located& loc, struct stat& own);

// A descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) close(fd_);
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    int get() const { return fd_; }
    int take() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

class PosixPlatform final : public Platform {
public:
    PosixPlatform(int argc, char** argv);
    ~PosixPlatform() override;

    bool fileexists(const std::string& path) override;
    bool folderexists(const std::string& path) override;
    Status findfirst(const std::string& mask, std::uint32_t wanted, SearchHandle& search,
                     FindEntry& entry) override;
    Status findnext(SearchHandle search, FindEntry& entry) override;
    void findclose(SearchHandle search) override;
    std::vector<FindEntry> unreachable(const std::string& mask) override;
    Status copyfile(const std::string& source, const std::string& target) override;
    Status deletefile(const std::string& path) override;
    Status preparecopy(const std::string& source, const std::string& target,
                       std::string& temporary) override;
    Status placecopy(const std::string& temporary, const std::string& target) override;
    void dropcopy(const std::string& temporary) override;
    Status movefile(const std::string& from, const std::string& to, bool replace) override;
    unsigned parallelism() override;
    std::size_t unnamedroom() override;
    Status filefacts(const std::string& path, FileFacts& facts) override;
    std::unique_ptr<FolderHold> holdfolder(const std::string& folder,
                                           const std::function<void()>& waiting) override;
    void sweepfolder(const std::string& folder) override;
    bool readonlyvolume(const std::string& folder) override;
    std::string realfolder(const std::string& folder) override;
    Status readfile(const std::string& path, std::string& content) override;
    Status writefile(const std::string& path, std::string_view content) override;
    Status writedurable(const std::string& path, std::string_view content) override;
    void setstephook(StepHook hook) override;
    std::string programpath() override;
    Status enterfolder(const std::string& folder) override;
    int argcount() override;
    std::string argument(int index) override;
    int compare(std::string_view a, std::string_view b) override;
    std::string collationkey(std::string_view name) override;
    LocalTime now() override;

private:
    // The entries of a search, gathered when it starts. `unreachable`: instead the entries
    // that no path can name, which the search passes over.
    Status gather(const std::string& mask, std::uint32_t wanted, std::vector<FindEntry>& out,
                  bool unreachable = false);
    // Copies the open source `in` to the missing target `dst` (asked as `target`), made
    // with its mode where `modeset`: nothing where the name exists after all (nothing
    // written; `in` at its start).
    std::optional<Status> copynew(int in, const struct stat& st, const Located& dst, bool wasfresh,
                                  bool modeset, std::string_view target);
    // The source of a copy, open, with its stat; the copy's target looked up.
    Status opencopy(const std::string& source, const std::string& target, Fd& in, struct stat& st,
                    Located& dst);
    // A copy prepared as a file without a name, held open until it is placed: nothing where
    // the file system has no such files or the descriptors are spent.
    std::optional<Status> prepareunnamed(int in, const struct stat& st, const Located& dst,
                                         bool modeset, std::string_view target,
                                         std::string& temporary);
    // writefile(), flushed to the disk where `durable`.
    Status writetext(const std::string& path, std::string_view content, bool durable);
    // Removes the temporaries that dead runs left in the folder (its real text).
    void sweep(const std::string& folder);
    // The folder a path names, found as any path is, whatever the case of its letters.
    Located locatefolder(const std::string& folder);
    // The entry a file's path names, found so; failed where the path is a device's, names
    // no file (a bare folder, "name\\") or leads to nothing.
    Status locatefile(const std::string& path, Located& loc);

    std::vector<std::string> args_;
    StepHook stephook_;
    FolderIndex index_;
    Collation collation_;
    // The descriptors of prepared copies without a name, by the last part of the text that
    // stands for each.
    std::mutex unnamedlock_;
    std::unordered_map<std::string, int> unnamed_;
    std::atomic<std::size_t> unnamedcount_{0};
    std::size_t unnamedbudget_ = 0;  // how many may be held open at once
    Releaser replaced_;              // last: it closes what it holds before the rest goes
};

}  // namespace vantelo::platform::posix
