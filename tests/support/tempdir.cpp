/*
 * Makes a uniquely named temporary folder and sets or reads times and attribute words of entries
 * below it, with one implementation for Windows and one for POSIX systems. Times cross the
 * interface as whole seconds since 1970, whatever the system stores, so a test can compare them on
 * either. Failing to make the folder or to set a time throws, while reading a time answers -1 and
 * setting attributes answers false.
 */
#include "tests/support/tempdir.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <random>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdlib>
#endif

namespace vantelo::testing {

std::filesystem::path TempDir::make(std::string pattern) {
#ifdef _WIN32
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The last six characters of the pattern are the placeholder that mkdtemp fills on the
        // other branch; here a number below 1000000 replaces them.
        std::string p = pattern.substr(0, pattern.size() - 6) + std::to_string(rd() % 1000000);
        // False means the name is already taken, so another number is tried; other failures throw
        // at once.
        if (std::filesystem::create_directory(p)) return p;
    }
    throw std::runtime_error("cannot make a temporary folder");
#else
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
    return std::filesystem::path(buf.data());
#endif
}

#ifdef _WIN32
namespace {
constexpr std::int64_t epochticks = 116444736000000000LL;  // 1601 to 1970 in 100 ns steps
// Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened, only a file.
HANDLE openstamp(const std::filesystem::path& p, DWORD access) {
    return CreateFileW(p.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}
}  // namespace

void TempDir::stamp(const std::string& relative, std::int64_t seconds) const {
    HANDLE h = openstamp(path_ / fspath(relative), FILE_WRITE_ATTRIBUTES);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot stamp " + relative);
    // Second 1 becomes 10000000 + 116444736000000000 = 116444736010000000 ticks, split below into
    // low and high halves.
    auto ticks = static_cast<std::uint64_t>(seconds * 10000000 + epochticks);
    FILETIME t{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    BOOL ok = SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
    if (!ok) throw std::runtime_error("cannot stamp " + relative);
}

std::int64_t TempDir::stampof(const std::string& relative) const {
    HANDLE h = openstamp(path_ / fspath(relative), FILE_READ_ATTRIBUTES);
    if (h == INVALID_HANDLE_VALUE) return -1;
    FILETIME t{};
    BOOL ok = GetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
    if (!ok) return -1;
    auto ticks = (static_cast<std::int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return (ticks - epochticks) / 10000000;
}
bool TempDir::attributes(const std::string& relative, std::uint32_t word) const {
    return SetFileAttributesW((path_ / relative).c_str(), word) != 0;
}
#else
void TempDir::stamp(const std::string& relative, std::int64_t seconds) const {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    // A symbolic link is stamped itself, not its target, matching the lstat in stampof.
    if (utimensat(AT_FDCWD, (path_ / fspath(relative)).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("cannot stamp " + relative);
}

bool TempDir::attributes(const std::string& relative, std::uint32_t word) const {
    // As a Windows file server keeps them.
    char text[16];
    // The longest text, 0x and eight digits, fits with its terminator: 0x20 is stored as those
    // four characters, without the terminator.
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(word));
    return setxattr((path_ / relative).c_str(), "user.DOSATTRIB", text, std::strlen(text), 0) == 0;
}

std::int64_t TempDir::stampof(const std::string& relative) const {
    struct stat st;
    if (lstat((path_ / fspath(relative)).c_str(), &st) != 0) return -1;
    return st.st_mtim.tv_sec;
}
#endif

}  // namespace vantelo::testing
