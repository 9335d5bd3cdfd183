// The names of the temporary files a copy writes before renaming them into place:
// recognisable as the program's and as belonging to one run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantelo::platform::posix {

// The run a temporary belongs to: the process id and the process's start (in the system's
// clock ticks after its boot), so that an id the system has given to a new process since is
// not taken for the run that made the file.
struct Run {
    long pid = 0;
    std::uint64_t start = 0;
};

// ".vantelo-tmp-PID.START-RANDOM" for this run, both numbers in decimal: a "." where the
// Windows build's names have a "-", so that neither system's sweep reads the other's names,
// whose runs it cannot ask after.
std::string temporaryname();

// The run in a temporary's name; pid 0 for a name of any other shape.
Run temporaryowner(std::string_view name);

// The start of a process; 0 where it cannot be read (gone, or no /proc).
std::uint64_t processstart(long pid);

// Whether the run is still alive. A process whose start cannot be read is taken as alive.
bool running(const Run& run);

}  // namespace vantelo::platform::posix
