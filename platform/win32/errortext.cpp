#include <windows.h>

#include "platform/errortext.h"
#include "platform/win32/wide.h"

namespace vantelo::platform {

std::string systemerrortext(int code) {
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || !text) return {};
    std::wstring words(text, length);
    LocalFree(text);
    // One line: the system's text may run over several and ends in a line end.
    for (wchar_t& c : words)
        if (c == L'\r' || c == L'\n') c = L' ';
    while (!words.empty() && (words.back() == L' ' || words.back() == L'.')) words.pop_back();
    return win32::narrow(words);
}

}  // namespace vantelo::platform
