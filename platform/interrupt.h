// Ctrl+C, or a request to end the process (SIGTERM; on Windows a console's close or a
// log-off), turned into a flag that a long switch polls, so that it can put everything
// back before the process ends rather than die half-way.
#pragma once

#include <atomic>

namespace vantelo::platform {

// From now on such a request sets `flag` instead of ending the process; a second one
// while the flag is set ends it as usual. `flag` must outlive the process's handlers.
void stoponinterrupt(std::atomic<bool>& flag);

}  // namespace vantelo::platform
