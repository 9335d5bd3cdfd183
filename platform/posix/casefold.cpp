#include "platform/posix/casefold.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/utf8.h"

namespace vantelo::platform::posix {

namespace {

// Lower case of code page 1252 text: the capitals A-Z, 0xC0 to 0xDE but the sign 0xD7,
// and the four of 0x8A to 0x9F (Š Œ Ž Ÿ).
char cp1252lower(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 16);
    if (c == 0x9F) return static_cast<char>(0xFF);
    return static_cast<char>(c);
}

}  // namespace

std::string foldname(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    if (!platform::validutf8(name)) {
        for (char c : name) out += cp1252lower(static_cast<unsigned char>(c));
        return out;
    }
    const auto* b = reinterpret_cast<const uint8_t*>(name.data());
    int32_t n = static_cast<int32_t>(name.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(b, i, n, c);
        // A capital and its small letter are one where each is the other's case, as the
        // system pairs them: final sigma, micro sign, long s, the Kelvin sign, the
        // digraphs' title case and the capital sharp s stand for themselves.
        UChar32 lower = u_tolower(c);
        if (u_toupper(lower) == c) c = lower;
        char buf[U8_MAX_LENGTH];
        int32_t len = 0;
        UBool error = false;
        U8_APPEND(reinterpret_cast<uint8_t*>(buf), len, U8_MAX_LENGTH, c, error);
        (void)error;  // a folded code point always fits
        out.append(buf, static_cast<std::size_t>(len));
    }
    return out;
}

std::string foldkey(std::string_view name) {
    if (platform::validutf8(name)) return foldname(name);
    // Before, not after: a mark at the end could be the name's own last byte.
    return '\xFF' + foldname(name);
}

}  // namespace vantelo::platform::posix
