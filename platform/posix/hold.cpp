// Switches into one folder serialised across processes, and the temporaries of dead runs
// swept once the folder is held.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "platform/posix/platform.h"

namespace vantelo::platform::posix {

namespace {

using clock = std::chrono::steady_clock;

// flock on the folder itself takes turns between the runs of this build: the kernel lets
// it go when the process dies. The first byte of the folder's hold file, a record lock of
// its open file (F_OFD_SETLK: no other descriptor's closing lets it go), takes turns with
// the Windows build under Wine, whose locks are record locks of the server's process. The
// hold file goes before its lock does; one a killed run left is taken over as it is.
class Held final : public FolderHold {
public:
    Held(int folder, int file, FolderIndex& index, std::string folderpath)
        : folder_(folder), file_(file), index_(index), path_(std::move(folderpath)) {}
    ~Held() override {
        if (file_ >= 0) {
            const bool wasfresh = index_.fresh(path_);
            if (unlinkat(folder_, holdname.c_str(), 0) == 0)
                index_.removed(path_, holdname, wasfresh);
            close(file_);
        }
        close(folder_);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    inline static const std::string holdname{holdfilename};
    int folder_, file_;
    FolderIndex& index_;
    std::string path_;
};

// Tries `take` until it holds (true) or fails otherwise (false); after holdpatience from
// `since`, `waiting` is called once (`told` says whether it was) and the tries go on.
template <class Take>
bool takeinturn(Take take, clock::time_point since, const std::function<void()>& waiting,
                bool& told) {
    for (;;) {
        if (take()) return true;
        if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES && errno != EINTR)
            return false;
        if (!told && clock::now() >= since + holdpatience) {
            told = true;
            if (waiting) waiting();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The hold file's first byte, locked for writing, while the name leads to the file locked;
// -1 where the file cannot be made or opened for writing (a folder that takes no writes,
// where nothing will be switched).
int holdfile(const std::string& path, clock::time_point since, const std::function<void()>& waiting,
             bool& told) {
    for (;;) {
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return -1;
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = 0;
        range.l_len = 1;
        if (!takeinturn([&] { return fcntl(fd, F_OFD_SETLK, &range) == 0; }, since, waiting,
                        told)) {
            close(fd);
            return -1;
        }
        struct stat locked, named;
        if (fstat(fd, &locked) == 0 && lstat(path.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
            return fd;
        close(fd);  // deleted by the run it waited for: the next one is made afresh
    }
}

}  // namespace

std::unique_ptr<FolderHold> PosixPlatform::holdfolder(const std::string& folder,
                                                      const std::function<void()>& waiting) {
    Located loc = locatefolder(folder);
    if (loc.error) return nullptr;
    int fd = open(loc.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    const auto since = clock::now();
    bool told = false;
    if (!takeinturn([&] { return flock(fd, LOCK_EX | LOCK_NB) == 0; }, since, waiting, told)) {
        close(fd);
        return nullptr;
    }
    const std::string path = loc.folder + "/" + std::string(holdfilename);
    const bool wasfresh = index_.fresh(loc.folder);
    const bool there = access(path.c_str(), F_OK) == 0;
    const int file = holdfile(path, since, waiting, told);
    auto held = std::make_unique<Held>(fd, file, index_, loc.folder);
    if (!there && file >= 0) index_.added(loc.folder, std::string(holdfilename), wasfresh);
    sweep(loc.folder);
    return held;
}

void PosixPlatform::sweepfolder(const std::string& folder) {
    Located loc = locatefolder(folder);
    if (!loc.error) sweep(loc.folder);
}

}  // namespace vantelo::platform::posix
