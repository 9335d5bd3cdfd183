#include "platform/posix/filecopy.h"

#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vantelo::platform::posix {

namespace {

constexpr std::size_t chunk = std::size_t{1} << 30;

// Errors that mean "this way is not available here", not "the copy failed".
bool unsupported(int err) {
    return err == ENOSYS || err == EXDEV || err == EINVAL || err == EOPNOTSUPP || err == ENOTSUP ||
           err == EBADF;
}

// 1: done, 0: this method is unavailable (nothing written by it), -1: failed.
template <class Step>
int loop(Step step, long long& left) {
    bool moved = false;
    for (;;) {
        ssize_t n = step();
        if (n > 0) {
            moved = true;
            left -= n;
            if (left == 0) return 1;
            continue;
        }
        if (n == 0) return 1;
        if (errno == EINTR) continue;
        if (!moved && unsupported(errno)) return 0;
        return -1;
    }
}

}  // namespace

bool copycontent(int in, int out, long long size) {
    if (size <= 0) size = -1;  // unknown: copy until the end is found
    // Offsets are the descriptors' own, so a fallback carries on where the last stopped.
    int r = loop([&] { return copy_file_range(in, nullptr, out, nullptr, chunk, 0); }, size);
    if (r == 0) r = loop([&] { return sendfile(out, in, nullptr, chunk); }, size);
    if (r != 0) return r > 0;
    std::vector<char> buf(std::size_t{1} << 20);
    for (;;) {
        ssize_t n = read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return false;
            done += w;
        }
    }
}

}  // namespace vantelo::platform::posix
