// Moving the bytes of one open file into another inside the kernel where it can.
#pragma once

namespace vantelo::platform::posix {

// Copies from the current offset of `in` to its end; `size` (the length found by fstat,
// 0 when unknown) lets the copy end without a last call that only finds the end.
bool copycontent(int in, int out, long long size);

}  // namespace vantelo::platform::posix
