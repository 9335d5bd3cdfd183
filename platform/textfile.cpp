// Inside the program text is UTF-8: UTF-8 stays, anything else is the code page's.
#include "platform/textfile.h"

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace vantelo::platform {

std::string decodetext(std::string_view bytes) {
    bytes = withoutbom(bytes);
    if (validutf8(bytes)) return std::string(bytes);
    return fromcodepage(bytes);
}

}  // namespace vantelo::platform
