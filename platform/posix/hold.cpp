// Switches into one folder serialised across processes, and the temporaries of dead runs
// swept once the folder is held.
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include "platform/posix/platform.h"
#include "platform/posix/temporaries.h"

namespace vantelo::platform::posix {

namespace {

constexpr std::string_view prefix = ".vantelo-tmp-";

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

bool alive(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Asked once per process, not once per file: a child made by fork asks again.
pid_t ownpid() {
    static pid_t pid = 0;
    static const bool registered = pthread_atfork(nullptr, nullptr, [] { pid = 0; }) == 0;
    (void)registered;
    if (pid == 0) pid = getpid();
    return pid;
}

}  // namespace

std::string temporaryname() {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s(prefix);
    s += std::to_string(static_cast<long>(ownpid()));
    s += '-';
    for (int i = 0; i < 12; ++i) s += digits[rng() % 36];
    return s;
}

long temporaryowner(std::string_view name) {
    if (name.substr(0, prefix.size()) != prefix) return 0;
    name.remove_prefix(prefix.size());
    long pid = 0;
    std::size_t i = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 100000000; ++i)
        pid = pid * 10 + (name[i] - '0');
    return i > 0 && i < name.size() && name[i] == '-' ? pid : 0;
}

std::unique_ptr<FolderHold> PosixPlatform::holdfolder(const std::string& folder,
                                                      const std::function<void()>& waiting) {
    PathText p = resolvepath(folder);
    if (!p.valid) return nullptr;
    Located loc = index_.locatefolder(p, p.parts.size());
    if (loc.error) return nullptr;
    int fd = open(loc.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            close(fd);
            return nullptr;
        }
        // A second of short tries first, so that a brief wait says nothing.
        using clock = std::chrono::steady_clock;
        const auto until = clock::now() + std::chrono::seconds(1);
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
    PathText p = resolvepath(folder);
    if (!p.valid) return;
    Located loc = index_.locatefolder(p, p.parts.size());
    if (!loc.error) sweep(loc.folder);
}

// Only names of our own pattern, only plain files, only of processes that are gone: a
// temporary of a run still alive (it may be filling it) stays.
void PosixPlatform::sweep(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    int dfd = dirfd(dir);
    bool wasfresh = index_.fresh(folder);
    bool any = false;
    while (dirent* e = readdir(dir)) {
        long pid = temporaryowner(e->d_name);
        if (pid <= 0 || alive(pid)) continue;
        struct stat st;
        if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (unlinkat(dfd, e->d_name, 0) == 0) any = true;
    }
    closedir(dir);
    if (any) index_.changed(folder, wasfresh);
}

}  // namespace vantelo::platform::posix
