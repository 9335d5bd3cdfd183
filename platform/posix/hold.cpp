// Switches into one folder serialised across processes, and the temporaries of dead runs
// swept once the folder is held.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/posix/platform.h"

namespace vantelo::platform::posix {

namespace {

// flock on the folder itself: every run takes the same lock, nothing is left on disk, and
// the kernel lets it go when the process dies.
class Held final : public FolderHold {
public:
    explicit Held(int fd) : fd_(fd) {}
    ~Held() override { close(fd_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    int fd_;
};

}  // namespace

std::unique_ptr<FolderHold> PosixPlatform::holdfolder(const std::string& folder,
                                                      const std::function<void()>& waiting) {
    Located loc = locatefolder(folder);
    if (loc.error) return nullptr;
    int fd = open(loc.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            close(fd);
            return nullptr;
        }
        // Short tries first, while the wait is brief enough to say nothing.
        using clock = std::chrono::steady_clock;
        const auto until = clock::now() + holdpatience;
        bool got = false;
        while (!got && clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            got = flock(fd, LOCK_EX | LOCK_NB) == 0;
        }
        if (!got) {
            if (waiting) waiting();
            while (flock(fd, LOCK_EX) != 0) {
                if (errno != EINTR) {
                    close(fd);
                    return nullptr;
                }
            }
        }
    }
    auto held = std::make_unique<Held>(fd);
    sweep(loc.folder);
    return held;
}

void PosixPlatform::sweepfolder(const std::string& folder) {
    Located loc = locatefolder(folder);
    if (!loc.error) sweep(loc.folder);
}

}  // namespace vantelo::platform::posix
