// The code page here is Windows-1252, read off the table of its sort weights.
#include "platform/codepage.h"

#include "platform/posix/collationtable.h"
#include "platform/utf8.h"

namespace vantelo::platform {

namespace {

// The byte of code page 1252 for the character, where it has one (the five bytes the code
// page leaves free stand for themselves, as the system's conversion has them).
std::optional<unsigned char> cp1252byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int b = 0x80; b < 0xA0; ++b)
        if (posix::cp1252weights[b].codepoint == c) return static_cast<unsigned char>(b);
    return std::nullopt;
}

}  // namespace

std::string fromcodepage(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (unsigned char c : bytes) appendutf8(out, posix::cp1252weights[c].codepoint);
    return out;
}

std::optional<std::string> incodepage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::optional<char32_t> c = nextcodepoint(text, i);
        if (!c) {
            out += text[i++];
            continue;
        }
        std::optional<unsigned char> b = cp1252byte(*c);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

}  // namespace vantelo::platform
