// How a file that was written is closed: close(2), whose failure (a file server's deferred
// write error, a quota met at last) means the bytes are not all there. A pointer, so that
// tests can make that failure happen.
#pragma once

namespace vantelo::platform::posix {

extern int (*closewritten)(int fd);

}  // namespace vantelo::platform::posix
