// Copy and whole-file write through a temporary in the target's own folder, moved into place
// in one step: after a kill at any point the target holds its old bytes, its new bytes, or
// is absent, and what a dead run left is a temporary that the next switch sweeps.
#include <windows.h>

#include <vector>

#include "platform/devicename.h"
#include "platform/paths.h"
#include "platform/temporaries.h"
#include "platform/win32/copysteps.h"
#include "platform/win32/platform.h"
#include "platform/win32/temporaries.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

namespace {

CopyHook hook = nullptr;

void step(CopyStep at, const std::wstring& target) {
    if (hook) hook(at, target);
}

class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            close();
            h_ = other.h_;
            other.h_ = INVALID_HANDLE_VALUE;
        }
        return *this;
    }
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    // Closes now; false when the system reports a failure.
    bool close() {
        bool ok = true;
        if (valid()) ok = CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

int systemcode() {
    DWORD code = GetLastError();
    return code ? static_cast<int>(code) : ERROR_GEN_FAILURE;
}

// A path the wide calls take as the one file it names: no NUL byte that would end it early,
// no wildcard, no device's name, no separator at the end.
int unnameable(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return ERROR_INVALID_NAME;
    if (path.find_first_of("*?") != std::string::npos || namesdevice(path))
        return ERROR_INVALID_NAME;
    if (isseparator(path.back())) return ERROR_PATH_NOT_FOUND;
    return 0;
}

// The entry at `path` as a search finds it: its real spelling and attributes.
struct Existing {
    bool found = false;
    std::wstring name;
    DWORD attributes = 0;
};

// 0 with what is there (found or not), else the code that says the folder cannot be read.
int existing(const std::wstring& path, Existing& out) {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(path.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        // Where the folder is missing, or a file stands for it, making the temporary says
        // so with the code the system gives for creating there.
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES ||
            code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME || code == ERROR_DIRECTORY)
            return 0;
        return code ? static_cast<int>(code) : ERROR_PATH_NOT_FOUND;
    }
    FindClose(search);
    out.found = true;
    out.name = data.cFileName;
    out.attributes = data.dwFileAttributes;
    return 0;
}

// The folder part of a path, with its separator (or drive colon), "" for a bare name.
std::wstring folderof(const std::wstring& path) {
    std::size_t at = path.find_last_of(L"\\/:");
    return at == std::wstring::npos ? std::wstring() : path.substr(0, at + 1);
}

// A new, empty temporary in `folder`, open for writing, with the attributes it is to keep.
// Its name is ours alone, so it is made as spelled: under Wine a name made without regard
// to case costs a read of the whole folder.
Status maketemporary(const std::wstring& folder, DWORD attributes, Handle& out,
                     std::wstring& path) {
    return freshtemporary(temporaryname, [&](const std::string& name) -> Status {
        path = folder + widen(name);
        out = Handle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 attributes | FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_POSIX_SEMANTICS,
                                 nullptr));
        if (out.valid()) return {};
        if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
            return error_file_exists;
        return systemcode();
    });
}

int writeall(HANDLE file, const char* data, std::size_t size) {
    while (size > 0) {
        DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr)) return systemcode();
        if (written == 0) return ERROR_WRITE_FAULT;
        data += written;
        size -= written;
    }
    return 0;
}

// A move refused because another program has the target open tells so, rather than the
// bare "access denied" the system gives.
int refinedmove(const std::wstring& target) {
    int code = systemcode();
    if (code != ERROR_ACCESS_DENIED) return code;
    HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return code;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : code;
}

// What a target may be for a copy or write to replace it: a plain file that is not
// read-only. Hidden and system files are refused as Windows refuses to create over them.
int replaceable(const Existing& at) {
    if (!at.found) return 0;
    if (at.attributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_ACCESS_DENIED;
    if (at.attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
        return ERROR_ACCESS_DENIED;
    return 0;
}

// Puts the complete, flushed and closed temporary in place of `target`, or removes it. A
// new name is placed by a move that replaces nothing, without a look first: under Wine
// every look at a name that is not there reads the whole folder. Only a name that is there
// is looked at, for its spelling, which it keeps, and for what may not be replaced.
// `links`: a link in the name's place is replaced rather than refused.
int place(const std::wstring& temp, const std::wstring& target, bool links) {
    step(CopyStep::placing, target);
    if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        step(CopyStep::placed, target);
        return 0;
    }
    int code = systemcode();
    Existing at;
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
        code = existing(target, at);
        const bool link = at.attributes & FILE_ATTRIBUTE_REPARSE_POINT;
        if (!code && link && !links) code = ERROR_ACCESS_DENIED;
        if (!code && !(link && links)) code = replaceable(at);
    }
    if (!code) {
        const std::wstring final = at.found ? folderof(target) + at.name : target;
        if (MoveFileExW(temp.c_str(), final.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            step(CopyStep::placed, target);
            return 0;
        }
        code = refinedmove(final);
    }
    DeleteFileW(temp.c_str());
    return code;
}

// The attributes a copy keeps of its source's: the copy is the game's file, not the
// medium's, so a read-only source (a CD) gives a copy that can be replaced and deleted.
constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

int copythrough(const std::string& source, const std::string& target) {
    if (int code = unnameable(source)) return code;
    if (int code = unnameable(target)) return code;
    const std::wstring from = widen(source), to = widen(target);
    // Held open to the end without sharing deletion, so that a copy onto itself fails as
    // the system's own copy does rather than replacing what it reads.
    Handle in(CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in.valid()) return systemcode();
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(in.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(in.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_ACCESS_DENIED;
    const std::wstring folder = folderof(to);

    Handle out;
    std::wstring temp;
    DWORD attributes = info.dwFileAttributes & kept;
    if (Status made =
            maketemporary(folder, attributes ? attributes : FILE_ATTRIBUTE_NORMAL, out, temp);
        !made.ok())
        return made.code();
    int code = 0;
    // Made once: a fresh MiB per file costs more in page faults than small files in copying.
    thread_local std::vector<char> buffer(std::size_t{1} << 20);
    bool first = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            code = systemcode();
            break;
        }
        if (got == 0) break;
        if ((code = writeall(out.get(), buffer.data(), got))) break;
        if (first && got == buffer.size()) step(CopyStep::filling, to);
        first = false;
    }
    if (!code && !SetFileTime(out.get(), nullptr, nullptr, &info.ftLastWriteTime))
        code = systemcode();
    if (!code && !FlushFileBuffers(out.get())) code = systemcode();
    if (!out.close() && !code) code = systemcode();
    if (code) {
        DeleteFileW(temp.c_str());
        return code;
    }
    return place(temp, to, false);
}

}  // namespace

void setcopyhook(CopyHook h) { hook = h; }

Status Win32Platform::copyfile(const std::string& source, const std::string& target) {
    return copythrough(source, target);
}

Status Win32Platform::writefile(const std::string& path, std::string_view content) {
    if (int code = unnameable(path)) return code;
    const std::wstring to = widen(path);
    const std::wstring folder = folderof(to);
    Handle out;
    std::wstring temp;
    if (Status made = maketemporary(folder, FILE_ATTRIBUTE_NORMAL, out, temp); !made.ok())
        return made;
    int code = writeall(out.get(), content.data(), content.size());
    if (!code && !FlushFileBuffers(out.get())) code = systemcode();
    if (!out.close() && !code) code = systemcode();
    if (code) {
        DeleteFileW(temp.c_str());
        return code;
    }
    // A link in the file's place is replaced by the move, never written through.
    return place(temp, to, true);
}

}  // namespace vantelo::platform::win32
