// Set-up that only Windows can do, for the cases of the table that run on Windows.
#include <windows.h>

#include <stdexcept>

#include "tests/platform/platformcase.h"

namespace vantelo::testing {

void setattributes(const std::string& path, std::uint32_t word) {
    if (!SetFileAttributesW(fspath(path).c_str(), word))
        throw std::runtime_error("cannot set the attributes of " + path);
}

bool underwine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool readonlyholds() {
    TempDir d;
    d.file("probe.txt", "old");
    std::string path = d.str() + "probe.txt";
    setattributes(path, FILE_ATTRIBUTE_READONLY);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    bool holds = h == INVALID_HANDLE_VALUE;
    if (!holds) CloseHandle(h);
    setattributes(path, FILE_ATTRIBUTE_NORMAL);
    return holds;
}

}  // namespace vantelo::testing
