// What a folder is beyond its spelling: its identity on its volume, which names its lock,
// the one path that links and "." and ".." lead to, and whether its volume takes writes.
#include <windows.h>

#include <cstdio>

#include "platform/win32/platform.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

namespace {

// Opens the folder itself (not a file in it) for `access`, with its facts in `info`;
// INVALID_HANDLE_VALUE for anything else.
HANDLE openfolder(const std::string& folder, DWORD access, BY_HANDLE_FILE_INFORMATION& info) {
    if (!named(folder)) return INVALID_HANDLE_VALUE;
    HANDLE handle = CreateFileW(widen(folder).c_str(), access,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return handle;
    if (!GetFileInformationByHandle(handle, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

HANDLE openfolder(const std::string& folder) {
    BY_HANDLE_FILE_INFORMATION info;
    return openfolder(folder, 0, info);
}

}  // namespace

std::wstring folderlockname(const std::string& folder) {
    if (folder.empty()) return {};
    // The folder's identity, not its spelling: "C:\Game\X" and "c:\game\x\" are one folder.
    BY_HANDLE_FILE_INFORMATION info;
    HANDLE handle = openfolder(folder, FILE_READ_ATTRIBUTES, info);
    if (handle == INVALID_HANDLE_VALUE) return {};
    CloseHandle(handle);
    wchar_t name[64];
    swprintf(name, 64, L"vantelo-folder-%08lx-%08lx%08lx", info.dwVolumeSerialNumber,
             info.nFileIndexHigh, info.nFileIndexLow);
    return name;
}

std::string Win32Platform::realfolder(const std::string& folder) {
    HANDLE handle = openfolder(folder);
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length < path.size()) break;
        path.resize(length + 1);
    }
    CloseHandle(handle);
    if (length == 0) return {};
    path.resize(length);
    // The system answers in its long-path form; the program spells paths without it.
    if (path.starts_with(L"\\\\?\\UNC\\"))
        path.replace(0, 8, L"\\\\");
    else if (path.starts_with(L"\\\\?\\"))
        path.erase(0, 4);
    return narrow(path);
}

bool Win32Platform::readonlyvolume(const std::string& folder) {
    HANDLE handle = openfolder(folder);
    if (handle == INVALID_HANDLE_VALUE) return false;
    DWORD flags = 0;
    bool known = GetVolumeInformationByHandleW(handle, nullptr, 0, nullptr, nullptr, &flags,
                                               nullptr, 0) != 0;
    CloseHandle(handle);
    return known && (flags & FILE_READ_ONLY_VOLUME);
}

}  // namespace vantelo::platform::win32
