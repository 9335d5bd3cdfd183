#include "platform/codepage.h"

namespace vantelo::platform {

std::string filetext(std::string_view text) {
    std::optional<std::string> bytes = incodepage(text);
    return bytes ? std::move(*bytes) : std::string(text);
}

}  // namespace vantelo::platform
