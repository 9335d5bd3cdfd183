// The code page here is the system's ANSI code page, through the wide conversion.
#include "platform/codepage.h"

#include "platform/win32/wide.h"

namespace vantelo::platform {

std::string fromcodepage(std::string_view bytes) { return win32::fromcodepage(bytes); }

std::optional<std::string> incodepage(std::string_view text) { return win32::incodepage(text); }

}  // namespace vantelo::platform
