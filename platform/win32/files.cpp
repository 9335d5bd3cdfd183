// File tests, an entry's facts, delete and whole-file read on the wide calls.
#include <windows.h>

#include "platform/devicename.h"
#include "platform/paths.h"
#include "platform/win32/platform.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

Status systemerror() {
    DWORD code = GetLastError();
    return code ? static_cast<int>(code) : error_no_more_files;
}

bool named(const std::string& path) {
    return path.find('\0') == std::string::npos && !namesdevice(path);
}

bool Win32Platform::fileexists(const std::string& path) {
    if (!named(path)) return false;
    WIN32_FIND_DATAW data;
    HANDLE handle = FindFirstFileW(widen(path).c_str(), &data);
    if (handle == INVALID_HANDLE_VALUE) return false;
    FindClose(handle);
    return !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Platform::folderexists(const std::string& path) {
    if (!named(path)) return false;
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Status Win32Platform::deletefile(const std::string& path) {
    if (!named(path)) return ERROR_INVALID_NAME;
    const std::wstring wide = widen(path);
    if (!DeleteFileW(wide.c_str())) return systemerror();
    // Wine says done before its file system is asked, and an immutable file or a volume
    // that takes no writes keeps the name: a deletion counts once the name is gone.
    if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
    return ERROR_ACCESS_DENIED;
}

Status Win32Platform::hidefile(const std::string& path, bool hidden) {
    if (!named(path)) return ERROR_INVALID_NAME;
    const std::wstring wide = widen(path);
    DWORD word = GetFileAttributesW(wide.c_str());
    if (word == INVALID_FILE_ATTRIBUTES) return systemerror();
    DWORD want = hidden ? word | FILE_ATTRIBUTE_HIDDEN : word & ~DWORD{FILE_ATTRIBUTE_HIDDEN};
    if (want == word) return {};
    return SetFileAttributesW(wide.c_str(), want ? want : FILE_ATTRIBUTE_NORMAL) ? Status()
                                                                                 : systemerror();
}

Status refusedmove(const std::wstring& target) {
    DWORD last = GetLastError();
    Status code = last ? static_cast<int>(last) : ERROR_GEN_FAILURE;
    if (code != ERROR_ACCESS_DENIED) return code;
    HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return code;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : code;
}

Status Win32Platform::movefile(const std::string& from, const std::string& to, bool replace) {
    if (!named(from) || !named(to)) return ERROR_INVALID_NAME;
    const std::wstring source = widen(from), target = widen(to);
    DWORD word = GetFileAttributesW(source.c_str());
    if (word == INVALID_FILE_ATTRIBUTES) return systemerror();
    if (word & FILE_ATTRIBUTE_DIRECTORY) return ERROR_ACCESS_DENIED;
    if (MoveFileExW(source.c_str(), target.c_str(), 0)) return {};
    DWORD code = GetLastError();
    if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS)
        return static_cast<int>(code ? code : ERROR_GEN_FAILURE);
    if (!replace) return ERROR_ALREADY_EXISTS;
    DWORD there = GetFileAttributesW(target.c_str());
    if (there != INVALID_FILE_ATTRIBUTES && !replaceable(there, false)) return ERROR_ACCESS_DENIED;
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)
               ? Status()
               : refusedmove(target);
}

Status Win32Platform::filefacts(const std::string& path, FileFacts& facts) {
    facts = FileFacts{};
    if (namesdevice(path)) return ERROR_INVALID_NAME;
    if (!named(path) || path.empty() || isseparator(path.back())) return ERROR_PATH_NOT_FOUND;
    if (path.find_first_of("*?") != std::string::npos) return ERROR_INVALID_NAME;
    WIN32_FIND_DATAW data;
    HANDLE handle = FindFirstFileW(widen(path).c_str(), &data);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES
                   ? ERROR_FILE_NOT_FOUND
                   : static_cast<int>(code ? code : ERROR_PATH_NOT_FOUND);
    }
    FindClose(handle);
    DWORD word = data.dwFileAttributes;
    facts.kind = (word & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::link
                 : (word & FILE_ATTRIBUTE_DIRECTORY)   ? FileKind::folder
                 : (word & FILE_ATTRIBUTE_DEVICE)      ? FileKind::device
                                                       : FileKind::file;
    facts.name = narrow(data.cFileName);
    facts.attributes = word;
    facts.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // 100 ns steps since 1601 to nanoseconds since 1970.
    std::uint64_t ticks = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
    facts.writetime = (static_cast<std::int64_t>(ticks) - 116444736000000000LL) * 100;
    return {};
}

Status Win32Platform::readfile(const std::string& path, std::string& content) {
    content.clear();
    if (!named(path)) return ERROR_INVALID_NAME;
    HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return systemerror();
    std::string bytes;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 31))
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    // Read to the end rather than to the size asked before: the file may grow meanwhile.
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            Status code = systemerror();
            CloseHandle(file);
            return code;
        }
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    content = std::move(bytes);
    return {};
}

}  // namespace vantelo::platform::win32
