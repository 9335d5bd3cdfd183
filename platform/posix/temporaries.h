// The names of the temporary files a copy writes before renaming them into place:
// recognisable as the program's and as belonging to one process.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::platform::posix {

// ".vantelo-tmp-PID-RANDOM", PID this process's id.
std::string temporaryname();

// The process id in a temporary's name; 0 for a name that is not one.
long temporaryowner(std::string_view name);

}  // namespace vantelo::platform::posix
