// Inside the program text is UTF-8: UTF-8 stays, anything else is the code page's.
#include "platform/textfile.h"

#include <optional>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace vantelo::platform {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Any order other than big puts the low byte first, so Utf16::none writes the same bytes as
// little.
void appendunit(std::string& out, char16_t unit, Utf16 order) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += order == Utf16::big ? high : low;
    out += order == Utf16::big ? low : high;
}

}  // namespace

std::string fromutf16(std::string_view bytes, Utf16 order) {
    // Reads two bytes without a bounds check, so the callers below make sure that at + 1 is inside
    // the text.
    auto unit = [&](std::size_t at) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[at]),
                   second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char16_t>(order == Utf16::big ? first << 8 | second
                                                         : second << 8 | first);
    };
    std::string out;
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char16_t u = unit(at);
        // A high surrogate joins the next unit only if that unit is whole and a low surrogate:
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. Otherwise it is appended
        // alone, and the next unit is read afresh.
        if (u >= 0xD800 && u <= 0xDBFF && at + 3 < bytes.size()) {
            const char16_t next = unit(at + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                appendutf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (next - 0xDC00));
                at += 2;
                continue;
            }
        }
        appendutf8(out, u);
    }
    if (at < bytes.size()) appendutf8(out, replacement);
    return out;
}

std::string toutf16(std::string_view text, Utf16 order) {
    std::string out;
    // Written before the loop, so even an empty text yields the two bytes of the mark.
    appendunit(out, 0xFEFF, order);
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = replacement;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (std::optional<char32_t> cp = nextcodepoint(text, at)) {
            c = *cp;
        } else if (lead == 0xED && text.size() - at >= 3 &&
                   (static_cast<unsigned char>(text[at + 1]) & 0xE0) == 0xA0 &&
                   (static_cast<unsigned char>(text[at + 2]) & 0xC0) == 0x80) {
            // A lone surrogate, as fromutf16() carries one.
            c = 0xD000 | (char32_t(text[at + 1] & 0x3F) << 6) | char32_t(text[at + 2] & 0x3F);
            at += 3;
        } else {
            // Only one byte is given up, so reading resumes at the next: C3 41 becomes U+FFFD,
            // then "A".
            ++at;
        }
        // Beyond 16 bits the value splits into two halves of ten bits: U+1F600 leaves 0xF600,
        // whose halves 0x3D and 0x200 give D83D DE00.
        if (c >= 0x10000) {
            appendunit(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), order);
            appendunit(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), order);
        } else {
            appendunit(out, static_cast<char16_t>(c), order);
        }
    }
    return out;
}

std::string decodetext(std::string_view bytes) {
    // Asked first, because FF and FE never occur in UTF-8 and the text would otherwise go to the
    // code page. The mark is cut off here since fromutf16() would decode it as a character.
    if (Utf16 order = utf16bom(bytes); order != Utf16::none)
        return fromutf16(bytes.substr(2), order);
    bytes = withoutbom(bytes);
    // The choice is made for the whole text: a single malformed sequence sends all of it through
    // the code page.
    if (validutf8(bytes)) return std::string(bytes);
    return fromcodepage(bytes);
}

}  // namespace vantelo::platform
