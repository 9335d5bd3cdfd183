// The user's collation with case ignored, and sort keys in the same order, on the system's
// Unicode comparison: names beyond the ANSI code page order as the system orders them.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/platform.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

namespace {

// The calls take an int length and want a real pointer even for an empty text.
const wchar_t* text(const std::wstring& s) { return s.c_str(); }
int length(const std::wstring& s) {
    return static_cast<int>(std::min<std::size_t>(s.size(), 0x7fffffff));
}

int bytecompare(std::string_view a, std::string_view b) {
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0;
}

}  // namespace

int Win32Platform::compare(std::string_view a, std::string_view b) {
    std::wstring wa = widen(a), wb = widen(b);
    int result = CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, text(wa), length(wa),
                                 text(wb), length(wb), nullptr, nullptr, 0);
    if (result == 0) return bytecompare(a, b);
    return result - CSTR_EQUAL;
}

namespace {

// Empty when the system gives no key.
std::string sortkey(std::string_view name) {
    const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
    std::wstring wide = widen(name);
    // With LCMAP_SORTKEY the destination is bytes, its size counted in bytes.
    int size = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, text(wide), length(wide), nullptr, 0,
                             nullptr, nullptr, 0);
    if (size <= 0) return {};
    std::string key(static_cast<std::size_t>(size), '\0');
    size = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, text(wide), length(wide),
                         reinterpret_cast<LPWSTR>(key.data()), size, nullptr, nullptr, 0);
    if (size <= 0) return {};
    key.resize(static_cast<std::size_t>(size));
    // The key ends in a zero byte that orders nothing.
    if (key.back() == '\0') key.pop_back();
    return key;
}

}  // namespace

std::string Win32Platform::collationkey(std::string_view name) {
    // The system gives no key for the empty name (a length of 0 is an error to it), and
    // Wine's comparison finds a name of nothing but ignorable characters (a soft hyphen, a
    // NUL) equal to the empty name while its key for it differs. Both get the empty key,
    // which orders them before every other name, as compare() does.
    if (name.empty() || compare(name, {}) == 0) return {};
    std::string key = sortkey(name);
    // The system gives a key for every text it can compare; should it ever refuse, the
    // bytes order the name, as compare() then falls back on bytes too.
    if (key.empty()) return std::string(1, '\xff') + std::string(name);
    return key;
}

}  // namespace vantelo::platform::win32
