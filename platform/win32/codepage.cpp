#include "platform/codepage.h"

#include "platform/win32/wide.h"

namespace vantelo::platform {

std::optional<std::string> incodepage(std::string_view text) { return win32::incodepage(text); }

std::string filetext(std::string_view text) {
    std::optional<std::string> bytes = incodepage(text);
    return bytes ? std::move(*bytes) : std::string(text);
}

}  // namespace vantelo::platform
