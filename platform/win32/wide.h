// Text at the system's edge. Inside the program a name is UTF-8, as on POSIX; the wide
// (UTF-16) calls of the system take and give wchar_t. Every conversion goes through here,
// so that the inside encoding is decided in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantelo::platform::win32 {

// The program's text as the wide calls want it; a NUL byte stays a NUL character. A
// stretch of bytes that is not UTF-8 is read as text of the ANSI code page, as an older
// version's lists and the ANSI calls hold it.
std::wstring widen(std::string_view text);
// The wide calls' text as the program holds it: UTF-8, a lone surrogate (which a file
// name may hold) in the three-byte form that widen() takes back.
std::string narrow(std::wstring_view text);
// Bytes of the ANSI code page, all of them, as the program's text.
std::string fromcodepage(std::string_view bytes);
// The text in the ANSI code page, or nothing where a character does not fit there.
std::optional<std::string> incodepage(std::string_view text);

}  // namespace vantelo::platform::win32
