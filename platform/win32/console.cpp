#include "platform/console.h"

#include <io.h>
#include <windows.h>

#include <string>

#include "platform/win32/wide.h"

namespace vantelo::platform {

namespace {

// The console behind the stream, or nothing where it goes to a file, a pipe or a device
// (NUL is a character device too, so the C library's isatty would take it for one).
HANDLE consoleof(std::FILE* stream) {
    auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
    return handle;
}

}  // namespace

void writetext(std::FILE* stream, std::string_view text) {
    HANDLE console = consoleof(stream);
    if (!console) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    std::fflush(stream);
    std::wstring wide = win32::widen(text);
    const wchar_t* at = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
        // The console takes a bounded amount in one call.
        DWORD chunk = left > 8192 ? 8192 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteConsoleW(console, at, chunk, &written, nullptr) || written == 0) return;
        at += written;
        left -= written;
    }
}

bool isconsole(std::FILE* stream) { return consoleof(stream) != nullptr; }

int consolecolumns(std::FILE* stream) {
    HANDLE console = consoleof(stream);
    if (!console) return 0;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(console, &info)) return 80;
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    return columns > 0 ? columns : 80;
}

}  // namespace vantelo::platform
