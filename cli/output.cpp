#include "cli/output.h"

#include <cstdio>

namespace vantelo::cli {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 if there is none
// (overlong forms, surrogates and values above U+10FFFF are not well-formed).
std::size_t sequence(std::string_view s) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(0);
    if (b < 0x80) return 1;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else
        return 0;
    if (s.size() < n) return 0;
    if (byte(1) < lo || byte(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return n;
}

}  // namespace

bool validutf8(std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t n = sequence(bytes);
        if (n == 0) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

Json jsonname(std::string_view bytes) {
    if (validutf8(bytes)) return std::string(bytes);
    static const char digits[] = "0123456789abcdef";
    std::string hex, text;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    while (!bytes.empty()) {
        std::size_t n = sequence(bytes);
        if (n == 0) {
            text += "\xEF\xBF\xBD";
            n = 1;
        } else {
            text.append(bytes.substr(0, n));
        }
        bytes.remove_prefix(n);
    }
    return Json{{"hex", hex}, {"text", text}};
}

void printjson(const Json& document) {
    std::string text = document.dump(2);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void printline(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace vantelo::cli
