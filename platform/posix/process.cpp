// The program's own path, its command line, its current folder and the local clock.
#include "platform/posix/platform.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/posix/errorcodes.h"

namespace vantelo::platform {

std::unique_ptr<Platform> makeplatform(int argc, char** argv) {
    return std::make_unique<posix::PosixPlatform>(argc, argv);
}

}  // namespace vantelo::platform

namespace vantelo::platform::posix {

PosixPlatform::PosixPlatform(int argc, char** argv) {
    // Stops at `argc` or the first null pointer, whichever comes first, so a null `argv` leaves
    // `args_` empty.
    for (int i = 0; i < argc && argv && argv[i]; ++i) args_.emplace_back(argv[i]);
    // A quarter of the descriptors stays for everything else the program opens.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        const rlim_t most = limit.rlim_cur == RLIM_INFINITY ? rlim_t{1} << 20 : limit.rlim_cur;
        // Dividing before multiplying keeps a huge limit from overflowing. A limit of 1024 gives
        // 1024 / 4 * 3 - 64 = 704; at 256 or below the budget is 0.
        unnamedbudget_ = most > 256 ? static_cast<std::size_t>(most / 4 * 3 - 64) : 0;
    }
}

PosixPlatform::~PosixPlatform() {
    // A copy never placed goes with its descriptor.
    for (auto& [token, fd] : unnamed_) close(fd);
}

std::string PosixPlatform::programpath() {
    std::string buf(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        // readlink cuts a long path silently and adds no NUL, so a count that fills the buffer may
        // be a cut path: 256 bytes back means another try with 512.
        if (static_cast<std::size_t>(n) < buf.size()) {
            buf.resize(static_cast<std::size_t>(n));
            return buf;
        }
        buf.resize(buf.size() * 2);
    }
}

Status PosixPlatform::enterfolder(const std::string& folder) {
    Located at = locatefolder(folder);
    if (at.error) return win32error(at.error);
    if (chdir(at.folder.c_str()) != 0) return win32error(errno);
    return {};
}

void PosixPlatform::setstephook(StepHook hook) { stephook_ = std::move(hook); }

// The program's own name at index 0 is not counted: three entries give 2, and argument(1) and
// argument(2) are the real arguments. With no entries the result is 0, not -1.
int PosixPlatform::argcount() { return args_.empty() ? 0 : static_cast<int>(args_.size()) - 1; }

std::string PosixPlatform::argument(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= args_.size()) return {};
    return args_[static_cast<std::size_t>(index)];
}

LocalTime PosixPlatform::now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

}  // namespace vantelo::platform::posix
