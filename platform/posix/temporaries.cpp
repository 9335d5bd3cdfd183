// The temporaries' names, and the sweep of those whose run is gone.
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <sstream>
#include <string>

#include "platform/posix/platform.h"
#include "platform/posix/temporaries.h"
#include "platform/temporaries.h"

namespace vantelo::platform::posix {

namespace {

// Asked once per process, not once per file: a child made by fork asks again. Threads
// that ask at once each find the same answer.
std::atomic<long> ownpid{0};
std::atomic<std::uint64_t> ownstart{0};

Run ownrun() {
    static const bool registered = pthread_atfork(nullptr, nullptr, [] { ownpid.store(0); }) == 0;
    (void)registered;
    if (long pid = ownpid.load(std::memory_order_acquire); pid != 0)
        return {pid, ownstart.load(std::memory_order_relaxed)};
    const Run run{static_cast<long>(getpid()), processstart(getpid())};
    ownstart.store(run.start, std::memory_order_relaxed);
    ownpid.store(run.pid, std::memory_order_release);
    return run;
}

}  // namespace

std::uint64_t processstart(long pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/stat", text;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buffer[1024];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(got));
    close(fd);
    // The command's name, in parentheses, may hold anything: the fields count from after
    // its last ")", the start being the twentieth of them.
    std::size_t at = text.rfind(')');
    if (at == std::string::npos) return 0;
    std::istringstream fields(text.substr(at + 1));
    std::string field;
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    std::uint64_t start = 0;
    std::string_view digits = field;
    return fields && takenumber(digits, 10, 20, false, start) && digits.empty() ? start : 0;
}

bool running(const Run& run) {
    if (kill(static_cast<pid_t>(run.pid), 0) != 0 && errno != EPERM) return false;
    const Run own = ownrun();
    const std::uint64_t start = run.pid == own.pid ? own.start : processstart(run.pid);
    return start == 0 || start == run.start;
}

std::string temporaryname() {
    thread_local std::mt19937_64 rng{std::random_device{}()};  // copies are made side by side
    const Run run = ownrun();
    return platform::temporaryname(std::to_string(run.pid) + "." + std::to_string(run.start), rng);
}

Run temporaryowner(std::string_view name) {
    std::uint64_t pid = 0, start = 0;
    if (!droptemporary(name) || !takenumber(name, 10, 10, false, pid) || pid == 0 ||
        pid > 0x7fffffff || !name.starts_with('.'))
        return {};
    name.remove_prefix(1);
    if (!takenumber(name, 10, 20, false, start) || !name.empty()) return {};
    return {static_cast<long>(pid), start};
}

// Only names of our own exact shape, only plain files, only of processes that are gone: a
// temporary of a run still alive (it may be filling it) stays.
void PosixPlatform::sweep(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    int dfd = dirfd(dir);
    bool wasfresh = index_.fresh(folder);
    bool any = false;
    while (dirent* e = readdir(dir)) {
        const Run owner = temporaryowner(e->d_name);
        if (owner.pid == 0 || running(owner)) continue;
        struct stat st;
        if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (unlinkat(dfd, e->d_name, 0) == 0) any = true;
    }
    closedir(dir);
    if (any) index_.changed(folder, wasfresh);
}

}  // namespace vantelo::platform::posix
