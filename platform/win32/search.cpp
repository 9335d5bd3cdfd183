// The entries a folder search passes over because no path can name them.
#include <windows.h>

#include "platform/devicename.h"
#include "platform/win32/platform.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

std::vector<FindEntry> Win32Platform::unreachable(const std::string& mask) {
    std::vector<FindEntry> out;
    if (mask.find('\0') != std::string::npos || namesdevice(mask)) return out;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(widen(mask).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return out;
    do {
        std::string name = narrow(data.cFileName);
        if (isdevicename(name)) out.push_back(FindEntry{std::move(name), data.dwFileAttributes});
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return out;
}

}  // namespace vantelo::platform::win32
