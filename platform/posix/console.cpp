#include "platform/console.h"

#include <unistd.h>

namespace vantelo::platform {

// A terminal here takes UTF-8 as it is.
void writetext(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

bool isconsole(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

}  // namespace vantelo::platform
