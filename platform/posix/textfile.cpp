// Inside the program text is UTF-8 here: UTF-8 stays, anything else is code page 1252.
#include "platform/textfile.h"

#include "platform/posix/collationtable.h"
#include "platform/utf8.h"

namespace vantelo::platform {

std::string decodetext(std::string_view bytes) {
    bytes = withoutbom(bytes);
    if (validutf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (unsigned char c : bytes) appendutf8(out, posix::cp1252weights[c].codepoint);
    return out;
}

}  // namespace vantelo::platform
