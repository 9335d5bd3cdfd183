// Files whose names Windows reads as devices, made and read past that reading (a "\\?\"
// path on Windows), as another system would have left them. A plain open of such a name
// reaches the device instead.
#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "tests/support/tempdir.h"

namespace vantelo::testing {

#ifdef _WIN32
inline std::wstring literalpath(const TempDir& d, const std::string& relative) {
    std::wstring path = L"\\\\?\\" + d.path().wstring();
    path += L'\\';
    for (char c : relative)
        path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return path;
}

inline void makeliteral(const TempDir& d, const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories((d.path() / relative).parent_path());
    HANDLE h = CreateFileW(literalpath(d, relative).c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot make " + relative);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

// The bytes, or "<none>" when there is no such file.
inline std::string readliteral(const TempDir& d, const std::string& relative) {
    HANDLE h = CreateFileW(literalpath(d, relative).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<none>";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

// Removed the same way, as the temporary folder's own clean-up would reach the device.
inline void removeliteral(const TempDir& d, const std::string& relative) {
    DeleteFileW(literalpath(d, relative).c_str());
}
#else
inline void makeliteral(const TempDir& d, const std::string& relative, const std::string& bytes) {
    d.file(relative, bytes);
}
inline std::string readliteral(const TempDir& d, const std::string& relative) {
    return d.exists(relative) ? d.read(relative) : "<none>";
}
inline void removeliteral(const TempDir&, const std::string&) {}
#endif

}  // namespace vantelo::testing
