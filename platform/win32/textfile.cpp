// Inside the program text is UTF-8: UTF-8 stays, anything else is the ANSI code page's.
#include "platform/textfile.h"

#include "platform/utf8.h"
#include "platform/win32/wide.h"

namespace vantelo::platform {

std::string decodetext(std::string_view bytes) {
    bytes = withoutbom(bytes);
    if (validutf8(bytes)) return std::string(bytes);
    return win32::fromcodepage(bytes);
}

}  // namespace vantelo::platform
