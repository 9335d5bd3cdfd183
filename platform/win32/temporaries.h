// The temporary files a copy writes before moving them into place: named so that they are
// recognisable as the program's and as belonging to one run, and swept once that run is
// gone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantelo::platform::win32 {

// The run a temporary belongs to: the process id and the process's start time (in the
// system's 100 ns steps), so that an id the system has given to a new process since is not
// taken for the run that made the file.
struct Run {
    std::uint32_t pid = 0;
    std::uint64_t start = 0;
};

// ".vantelo-tmp-PID-START-RANDOM" for this run, START in hexadecimal.
std::string temporaryname();

// The run in a temporary's name; pid 0 for a name that is not one.
Run temporaryowner(std::string_view name);

// Whether the run is still alive. A process that cannot be asked is taken as alive.
bool running(const Run& run);

// Removes from `folder` (its path, with or without a separator at the end) the plain
// files named as temporaries of runs no longer alive, and nothing else.
void sweeptemporaries(const std::string& folder);

}  // namespace vantelo::platform::win32
