// How the platform's values read in a failed assertion: a status by its code, not as bytes.
#pragma once

#include <ostream>

#include "platform/status.h"

namespace vantelo::platform {

inline void PrintTo(Status status, std::ostream* os) {
    *os << (status.ok() ? "done" : "error " + std::to_string(status.code()));
}

}  // namespace vantelo::platform
