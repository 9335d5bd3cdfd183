/*
 * Converts a list's bytes to wide text and back, the caller's `encoding` carrying the choice from
 * load to save.
 */
#include "windows/win32/listtext.h"

#include <optional>

#include "platform/utf8.h"
#include "platform/win32/wide.h"

namespace vantelo::windows::win32 {

std::wstring listtotext(std::string_view bytes, ListEncoding& encoding) {
    // Plain ASCII passes too, so an é typed into such a list is saved as UTF-8.
    if (platform::validutf8(bytes)) {
        encoding = ListEncoding::utf8;
        return platform::win32::widen(bytes);
    }
    encoding = ListEncoding::codepage;
    return platform::win32::widen(platform::win32::fromcodepage(bytes));
}

std::string texttolist(std::wstring_view text, ListEncoding& encoding) {
    std::string utf8 = platform::win32::narrow(text);
    if (encoding == ListEncoding::codepage) {
        if (std::optional<std::string> bytes = platform::win32::incodepage(utf8)) return *bytes;
        // Later saves given this variable skip the code page, even once the character is gone.
        encoding = ListEncoding::utf8;
    }
    return utf8;
}

}  // namespace vantelo::windows::win32
