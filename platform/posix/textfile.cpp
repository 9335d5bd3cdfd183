// Inside the program text is UTF-8 here: UTF-8 stays, anything else is code page 1252.
#include "platform/textfile.h"

#include "platform/posix/collationtable.h"
#include "platform/utf8.h"

namespace vantelo::platform {

namespace {

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string decodetext(std::string_view bytes) {
    bytes = withoutbom(bytes);
    if (validutf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (unsigned char c : bytes) append(out, posix::cp1252weights[c].codepoint);
    return out;
}

}  // namespace vantelo::platform
