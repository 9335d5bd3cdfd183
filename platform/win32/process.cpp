// The program's own path, its command line, its current folder and the local clock.
#include <windows.h>

#include "platform/win32/platform.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

std::vector<std::string> splitcommandline(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    auto blank = [&](std::size_t at) { return line[at] == ' ' || line[at] == '\t'; };
    for (;;) {
        while (i < line.size() && blank(i)) ++i;
        if (i == line.size()) break;
        std::string word;
        bool quoted = false;
        for (; i < line.size() && (quoted || !blank(i)); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else
                word += line[i];
        }
        words.push_back(std::move(word));
    }
    return words;
}

namespace {

std::vector<std::string> commandwords() {
    // Split after narrowing: blanks and quotes are single bytes that no UTF-8 sequence holds.
    const wchar_t* line = GetCommandLineW();
    return splitcommandline(line ? narrow(line) : std::string());
}

}  // namespace

std::string Win32Platform::programpath() {
    // Room for 261 characters covers every path short of the long-path form; a longer one
    // would come back cut short and name a wrong folder, so the room grows until it fits.
    std::wstring path(261, L'\0');
    for (;;) {
        DWORD room = static_cast<DWORD>(path.size());
        DWORD length = GetModuleFileNameW(nullptr, path.data(), room);
        if (length == 0) return {};
        if (length < room) {
            path.resize(length);
            return narrow(path);
        }
        if (room >= 65536) return {};
        path.assign(room * 2, L'\0');
    }
}

Status Win32Platform::enterfolder(const std::string& folder) {
    if (!SetCurrentDirectoryW(widen(folder).c_str())) return static_cast<int>(GetLastError());
    return {};
}

int Win32Platform::argcount() {
    auto words = commandwords();
    return words.empty() ? 0 : static_cast<int>(words.size()) - 1;
}

std::string Win32Platform::argument(int index) {
    auto words = commandwords();
    if (index < 0 || static_cast<std::size_t>(index) >= words.size()) return {};
    return words[static_cast<std::size_t>(index)];
}

LocalTime Win32Platform::now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return LocalTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace vantelo::platform::win32

namespace vantelo::platform {

// The Win32 backend reads the process command line itself; argv has already been split by
// the C runtime's own rules.
std::unique_ptr<Platform> makeplatform(int, char**) {
    return std::make_unique<win32::Win32Platform>();
}

}  // namespace vantelo::platform
