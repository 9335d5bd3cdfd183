// File tests, an entry's facts, delete and whole-file read on the wide calls.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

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

namespace {

std::uint64_t ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// 100 ns steps since 1601 to nanoseconds since 1970.
std::int64_t nanoseconds(std::uint64_t ticks) {
    return (static_cast<std::int64_t>(ticks) - 116444736000000000LL) * 100;
}

std::int64_t nanoseconds(const FILETIME& time) { return nanoseconds(ticks(time)); }

}  // namespace

bool handlefacts(void* file, HandleFacts& facts) {
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard))
        return false;
    facts.attributes = basic.FileAttributes;
    facts.size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    facts.writeticks = static_cast<std::uint64_t>(basic.LastWriteTime.QuadPart);
    return true;
}

// One open by name, then calls by handle: under Wine every path is looked up afresh, and a
// move aside to a new name reads the whole folder.
Status Win32Platform::deleteunchanged(const std::string& path, std::uint64_t size,
                                      std::int64_t writetime, bool& same) {
    same = false;
    if (!named(path)) return ERROR_INVALID_NAME;
    const std::wstring wide = widen(path);
    // Shared with no one: until it is closed nothing opens the name to write it. A link is
    // opened as itself, and refused below; a folder does not open without backup semantics.
    // Opened for writing too, so that a file the file system will not let go (immutable, on a
    // volume that takes no writes) is refused here: Wine removes the name only at the close,
    // and says nothing where that fails.
    HANDLE file =
        CreateFileW(wide.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_DATA | SYNCHRONIZE, 0,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return systemerror();
    HandleFacts now;
    Status code;
    if (!handlefacts(file, now))
        code = systemerror();
    else if (now.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        code = ERROR_ACCESS_DENIED;
    else if (now.size == size && nanoseconds(now.writeticks) == writetime) {
        FILE_DISPOSITION_INFO disposition{TRUE};
        if (SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition))
            same = true;
        else
            code = systemerror();
    }
    CloseHandle(file);
    return code;
}

namespace {

// The names of a few folders, each as one listing read them, so that the facts of a name
// spelled as it is on the disk take no search of their own: under Wine a search opens the
// folder through the server, where a look at the name alone does not. A listing serves only
// while the folder's last write time is the one it was read at, and only where that time
// lay well before the reading began, so that a change in the same tick of a coarse clock
// cannot hide. Names are held as hashes: a patch of 200,000 names holds no second copy.
class Spellings {
public:
    // Whether `name` is spelled so in `folder` (with its separator, or ""); false also where
    // that is not known, and the caller searches.
    bool spelled(const std::wstring& folder, const std::wstring& name) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(folder.empty() ? L"." : folder.c_str(), GetFileExInfoStandard,
                                  &data))
            return false;
        const std::uint64_t written = ticks(data.ftLastWriteTime);
        const std::size_t hashed = std::hash<std::wstring>{}(name);
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(listings_.begin(), listings_.end(),
                               [&](const Listing& l) { return l.folder == folder; });
        if (it == listings_.end() || it->written != written) {
            FILETIME now;
            GetSystemTimeAsFileTime(&now);
            // Two seconds where the times are whole seconds (a FAT volume keeps even ones),
            // else a tick of the coarsest kernel clock, with room to spare.
            const std::uint64_t grain = written % 10000000 ? 500000 : 20000000;
            if (written + grain >= ticks(now)) return false;
            if (it == listings_.end()) {
                if (listings_.size() == 4) listings_.erase(listings_.begin());
                listings_.push_back({folder, 0, {}});
                it = listings_.end() - 1;
            }
            it->written = written;
            if (!read(*it)) {
                listings_.erase(it);
                return false;
            }
        }
        return std::binary_search(it->names.begin(), it->names.end(), hashed);
    }

private:
    struct Listing {
        std::wstring folder;
        std::uint64_t written;
        std::vector<std::size_t> names;  // sorted
    };

    static bool read(Listing& l) {
        l.names.clear();
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileExW((l.folder + L"*").c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (search == INVALID_HANDLE_VALUE) return false;
        do l.names.push_back(std::hash<std::wstring>{}(data.cFileName));
        while (FindNextFileW(search, &data));
        const bool whole = GetLastError() == ERROR_NO_MORE_FILES;
        FindClose(search);
        std::sort(l.names.begin(), l.names.end());
        return whole;
    }

    std::mutex mutex_;
    std::vector<Listing> listings_;
};

Spellings& spellings() {
    static Spellings shared;
    return shared;
}

// The folder part of a path, with its separator (or drive colon), "" for a bare name.
std::wstring folderpart(const std::wstring& path) {
    std::size_t at = path.find_last_of(L"\\/:");
    return at == std::wstring::npos ? std::wstring() : path.substr(0, at + 1);
}

}  // namespace

Status Win32Platform::filefacts(const std::string& path, FileFacts& facts) {
    facts = FileFacts{};
    if (namesdevice(path)) return ERROR_INVALID_NAME;
    if (!named(path) || path.empty() || isseparator(path.back())) return ERROR_PATH_NOT_FOUND;
    if (path.find_first_of("*?") != std::string::npos) return ERROR_INVALID_NAME;
    const std::wstring wide = widen(path);
    WIN32_FILE_ATTRIBUTE_DATA found;
    WIN32_FIND_DATAW data;
    const std::wstring folder = folderpart(wide);
    const std::wstring_view last = std::wstring_view(wide).substr(folder.size());
    // A name there as spelled is looked at alone; the search that tells another spelling
    // (another case, a short alias) only where the listing does not have it.
    const bool there = GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &found);
    if (!there && GetLastError() == ERROR_FILE_NOT_FOUND) return ERROR_FILE_NOT_FOUND;
    if (!there && GetLastError() == ERROR_PATH_NOT_FOUND) return ERROR_PATH_NOT_FOUND;
    if (there && spellings().spelled(folder, std::wstring(last))) {
        data.dwFileAttributes = found.dwFileAttributes;
        data.nFileSizeHigh = found.nFileSizeHigh;
        data.nFileSizeLow = found.nFileSizeLow;
        data.ftLastWriteTime = found.ftLastWriteTime;
        last.copy(data.cFileName, MAX_PATH - 1);
        data.cFileName[std::min<std::size_t>(last.size(), MAX_PATH - 1)] = L'\0';
    } else {
        HANDLE handle = FindFirstFileW(wide.c_str(), &data);
        if (handle == INVALID_HANDLE_VALUE) {
            DWORD code = GetLastError();
            return code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES
                       ? ERROR_FILE_NOT_FOUND
                       : static_cast<int>(code ? code : ERROR_PATH_NOT_FOUND);
        }
        FindClose(handle);
    }
    DWORD word = data.dwFileAttributes;
    facts.kind = (word & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::link
                 : (word & FILE_ATTRIBUTE_DIRECTORY)   ? FileKind::folder
                 : (word & FILE_ATTRIBUTE_DEVICE)      ? FileKind::device
                                                       : FileKind::file;
    facts.name = narrow(data.cFileName);
    facts.attributes = word;
    facts.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    facts.writetime = nanoseconds(data.ftLastWriteTime);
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
