/*
 * Writes text to a stream unchanged and finds a terminal's width, giving 0 for a stream that is no
 * terminal.
 */
#include "platform/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace vantelo::platform {

// A terminal here takes UTF-8 as it is.
void writetext(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

bool isconsole(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

int consolecolumns(std::FILE* stream) {
    if (!isconsole(stream)) return 0;
    winsize size{};
    // A terminal that cannot tell its width, or tells 0, counts as 80 wide.
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
    return size.ws_col;
}

}  // namespace vantelo::platform
