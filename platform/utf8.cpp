/*
 * Decodes, checks and encodes UTF-8 one code point at a time, keeping no state but the caller's
 * position. The validity check runs on the decoder, so both accept the same sequences. The encoder
 * is looser: it also writes surrogates, which the decoder then refuses.
 */
#include "platform/utf8.h"

namespace vantelo::platform {

// `at` must be inside `bytes`, as the lead byte is read before any length check.
std::optional<char32_t> nextcodepoint(std::string_view bytes, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The lead byte sets the length and the range of the byte after it (Unicode's table of
    // well-formed sequences); every later byte is 0x80 to 0xBF.
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        // Continuation bytes (80 to BF), C0, C1 and F5 to FF start no sequence.
        return std::nullopt;
    }
    // The length is tested first, so that byte(1) is not read past the end.
    if (bytes.size() - at < length || byte(1) < low || byte(1) > high) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if (i > 1 && (byte(i) < 0x80 || byte(i) > 0xBF)) return std::nullopt;
        // Each later byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // Reached only once the whole sequence has passed, which keeps `at` unmoved on every failure.
    at += length;
    return cp;
}

bool validutf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80)
            ++at;
        else if (!nextcodepoint(bytes, at))
            return false;
    }
    return true;
}

// The value's size alone picks the length: U+00E9 becomes C3 A9, and the surrogate D800 becomes ED
// A0 80.
void appendutf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace vantelo::platform
