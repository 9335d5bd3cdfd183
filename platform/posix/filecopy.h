// Moving the bytes of one open file into another inside the kernel where it can.
#pragma once

namespace vantelo::platform::posix {

// Copies from the current offset of `in` to its end; false with errno set on failure.
bool copycontent(int in, int out);

}  // namespace vantelo::platform::posix
