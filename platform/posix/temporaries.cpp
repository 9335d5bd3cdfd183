// The temporaries' names, and the sweep of those whose run is gone.
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/posix/platform.h"
#include "platform/posix/temporaries.h"
#include "platform/temporaries.h"

namespace vantelo::platform::posix {

namespace {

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
    thread_local std::mt19937_64 rng{std::random_device{}()};  // copies are made side by side
    return platform::temporaryname(std::to_string(static_cast<long>(ownpid())), rng);
}

long temporaryowner(std::string_view name) {
    if (!dropprefix(name)) return 0;
    long pid = 0;
    std::size_t i = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 100000000; ++i)
        pid = pid * 10 + (name[i] - '0');
    return i > 0 && i < name.size() && name[i] == '-' ? pid : 0;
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
