// Set-up for the table's POSIX-only cases: things only a POSIX file system can hold.

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tests/platform/platformcase.h"

namespace vantelo::testing {

// Builds file system objects and process states for POSIX cases by direct system calls, not
// through the platform being tested. The helpers that create files or set modes throw on failure,
// so no case runs on missing set-up. The guard classes change credentials or resource limits of
// the whole process in the constructor and put them back in the destructor, so each belongs in a
// narrow scope around the calls under test.
void makefifo(const std::string& path) {
    if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path);
}

void makesocket(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Equality is refused too, because the copy below also needs room for the terminating zero.
    if (path.size() >= sizeof addr.sun_path) throw std::runtime_error("socket path too long");
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0) close(fd);  // the socket file stays behind
    if (!ok) throw std::runtime_error("socket " + path);
}

void makesymlink(const std::string& target, const std::string& link) {
    if (symlink(target.c_str(), link.c_str()) != 0) throw std::runtime_error("symlink " + link);
}

void setmode(const std::string& path, unsigned mode) {
    if (chmod(path.c_str(), mode) != 0) throw std::runtime_error("chmod " + path);
}

unsigned modeof(const std::string& path) {
    struct stat st;
    // 0 stands for a failed stat as well as for a file with no mode bits; links are followed.
    if (stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

bool setdosattrib(const std::string& path, const std::string& text) {
    return setxattr(path.c_str(), "user.DOSATTRIB", text.data(), text.size(), 0) == 0;
}

bool privileged() { return geteuid() == 0; }

Unprivileged::Unprivileged(const TempDir& d) {
    if (geteuid() != 0) {
        active_ = true;
        return;
    }
    // Must come before the switch, while the process may still change a folder that root owns.
    chmod(d.path().c_str(), 0777);
    const uid_t nobody = 65534;
    // The group goes first, since an unprivileged user could no longer change it; the destructor
    // takes the user back first for the same reason.
    if (setegid(nobody) != 0) return;
    if (seteuid(nobody) != 0) {
        setegid(0);
        return;
    }
    active_ = dropped_ = true;
}

Unprivileged::~Unprivileged() {
    if (!dropped_) return;
    if (seteuid(0) != 0 || setegid(0) != 0) std::abort();  // never go on half-privileged
}

DescriptorsExhausted::DescriptorsExhausted() {
    rlimit r;
    getrlimit(RLIMIT_NOFILE, &r);
    soft_ = r.rlim_cur;
    hard_ = r.rlim_max;
    int lowest = dup(0);  // the next descriptor an open would get
    if (lowest >= 0) close(lowest);
    // The limit is one above the highest number allowed: with 0, 1 and 2 open, dup gives 3, and a
    // limit of 3 leaves no free number. Only the soft limit drops, so it can be raised again
    // without privilege.
    r.rlim_cur = static_cast<rlim_t>(lowest < 0 ? 0 : lowest);
    setrlimit(RLIMIT_NOFILE, &r);
}

DescriptorsExhausted::~DescriptorsExhausted() {
    rlimit r{static_cast<rlim_t>(soft_), static_cast<rlim_t>(hard_)};
    setrlimit(RLIMIT_NOFILE, &r);
}

FileSizeLimited::FileSizeLimited(unsigned long long bytes) {
    rlimit r;
    getrlimit(RLIMIT_FSIZE, &r);
    soft_ = r.rlim_cur;
    hard_ = r.rlim_max;
    signal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending us
    r.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimited::~FileSizeLimited() {
    rlimit r{static_cast<rlim_t>(soft_), static_cast<rlim_t>(hard_)};
    setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, signal_);
}

}  // namespace vantelo::testing
