#include "platform/win32/wide.h"

#include <windows.h>

#include "platform/utf8.h"

namespace vantelo::platform::win32 {

namespace {

// The length of the UTF-8 sequence at `i` and its code point, or 0 where the bytes there
// are not one. The three-byte forms of a lone surrogate count: narrow() writes them for
// the halves a file name may hold on its own, and they must come back as they went.
std::size_t sequence(std::string_view s, std::size_t i, char32_t& cp) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    auto follows = [&](std::size_t k) { return k < s.size() && (at(k) & 0xC0) == 0x80; };
    unsigned char b = at(i);
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    if (b >= 0xC2 && b <= 0xDF && follows(i + 1)) {
        cp = (char32_t{b} & 0x1F) << 6 | (at(i + 1) & 0x3F);
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF && follows(i + 1) && follows(i + 2)) {
        cp = (char32_t{b} & 0x0F) << 12 | (char32_t{at(i + 1)} & 0x3F) << 6 | (at(i + 2) & 0x3F);
        return cp >= 0x800 ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4 && follows(i + 1) && follows(i + 2) && follows(i + 3)) {
        cp = (char32_t{b} & 0x07) << 18 | (char32_t{at(i + 1)} & 0x3F) << 12 |
             (char32_t{at(i + 2)} & 0x3F) << 6 | (at(i + 3) & 0x3F);
        return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

// A stretch that is not UTF-8 is text of the ANSI code page: what an older version wrote
// into a list, or a control of the ANSI kind gave.
void appendcodepage(std::wstring& out, std::string_view bytes) {
    int size = static_cast<int>(bytes.size());
    int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, out.data() + at, length);
}

}  // namespace

std::wstring widen(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    std::size_t stray = std::string_view::npos;  // where the current stretch of non-UTF-8 began
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t n = sequence(text, i, cp);
        if (n == 0) {
            if (stray == std::string_view::npos) stray = i;
            ++i;
            continue;
        }
        if (stray != std::string_view::npos) {
            appendcodepage(wide, text.substr(stray, i - stray));
            stray = std::string_view::npos;
        }
        if (cp >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(cp);
        }
        i += n;
    }
    if (stray != std::string_view::npos) appendcodepage(wide, text.substr(stray));
    return wide;
}

std::string narrow(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = static_cast<char16_t>(text[i]);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() &&
            static_cast<char16_t>(text[i + 1]) >= 0xDC00 &&
            static_cast<char16_t>(text[i + 1]) <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char16_t>(text[++i]) - 0xDC00);
        }
        appendutf8(bytes, cp);
    }
    return bytes;
}

std::string fromcodepage(std::string_view bytes) {
    std::wstring wide;
    appendcodepage(wide, bytes);
    return narrow(wide);
}

std::optional<std::string> incodepage(std::string_view text) {
    std::wstring wide = widen(text);
    if (wide.empty()) return std::string();
    int size = static_cast<int>(wide.size());
    BOOL lost = FALSE;
    // WC_NO_BEST_FIT_CHARS: a character the code page lacks must not pass as a look-alike.
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0,
                                     nullptr, &lost);
    if (length <= 0 || lost) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), length,
                        nullptr, &lost);
    if (lost) return std::nullopt;
    return bytes;
}

}  // namespace vantelo::platform::win32
