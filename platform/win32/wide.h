// Text at the system's edge. Names inside the program are bytes of one encoding; the wide
// (UTF-16) calls of the system take and give wchar_t. Every conversion goes through here,
// so that the inside encoding is decided in one place.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::platform::win32 {

// The program's text as the wide calls want it; a NUL byte stays a NUL character.
std::wstring widen(std::string_view text);
// The wide calls' text as the program holds it.
std::string narrow(std::wstring_view text);

}  // namespace vantelo::platform::win32
