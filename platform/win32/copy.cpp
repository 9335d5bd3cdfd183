// Copy and whole-file write through a temporary in the target's own folder, in the steps
// the POSIX backend takes too: the temporary made, filled, flushed and closed, and moved
// into place in one step, each step told to the hook of steps.h. After a kill at any point
// the target holds its old bytes, its new bytes, or is absent, and what a dead run left is
// a temporary that the next switch sweeps.
#include <windows.h>

#include <vector>

#include "platform/devicename.h"
#include "platform/paths.h"
#include "platform/temporaries.h"
#include "platform/win32/platform.h"
#include "platform/win32/temporaries.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

namespace {

Status systemcode() {
    DWORD code = GetLastError();
    return code ? static_cast<int>(code) : ERROR_GEN_FAILURE;
}

class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~Handle() { (void)close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            (void)close();
            h_ = other.h_;
            other.h_ = INVALID_HANDLE_VALUE;
        }
        return *this;
    }
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    // Closes now, telling whether the system reports a failure.
    Status close() {
        Status code;
        if (valid() && !CloseHandle(h_)) code = systemcode();
        h_ = INVALID_HANDLE_VALUE;
        return code;
    }

private:
    HANDLE h_;
};

// A path the wide calls take as the one file it names: no NUL byte that would end it early,
// no wildcard, no device's name, no separator at the end.
Status unnameable(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return ERROR_INVALID_NAME;
    if (path.find_first_of("*?") != std::string::npos || namesdevice(path))
        return ERROR_INVALID_NAME;
    if (isseparator(path.back())) return ERROR_PATH_NOT_FOUND;
    return {};
}

// The entry at `path` as a search finds it: its real spelling and attributes.
struct Existing {
    bool found = false;
    std::wstring name;
    DWORD attributes = 0;
};

// Done with what is there (found or not), else the code that says the folder cannot be
// read.
Status existing(const std::wstring& path, Existing& out) {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(path.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        // Where the folder is missing, or a file stands for it, making the temporary says
        // so with the code the system gives for creating there.
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES ||
            code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME || code == ERROR_DIRECTORY)
            return {};
        return code ? static_cast<int>(code) : ERROR_PATH_NOT_FOUND;
    }
    FindClose(search);
    out.found = true;
    out.name = data.cFileName;
    out.attributes = data.dwFileAttributes;
    return {};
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

Status writeall(HANDLE file, const char* data, std::size_t size) {
    while (size > 0) {
        DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr)) return systemcode();
        if (written == 0) return ERROR_WRITE_FAULT;
        data += written;
        size -= written;
    }
    return {};
}

// The bytes of `in` and its last write time into the temporary `out`. The filling step is
// told once, after a first full buffer.
Status fill(HANDLE in, HANDLE out, const FILETIME& lastwrite, const StepHook& hook,
            std::string_view target) {
    // Made once: a fresh MiB per file costs more in page faults than small files in copying.
    thread_local std::vector<char> buffer(std::size_t{1} << 20);
    bool first = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
            return systemcode();
        if (got == 0) break;
        if (Status wrote = writeall(out, buffer.data(), got); !wrote.ok()) return wrote;
        if (first && got == buffer.size()) {
            if (Status told = atstep(hook, Step::filling, target); !told.ok()) return told;
        }
        first = false;
    }
    if (!SetFileTime(out, nullptr, nullptr, &lastwrite)) return systemcode();
    return {};
}

// Flushes (where `flush`) and closes the temporary once every byte is written; one whose
// writing failed (`written`) is only closed.
Status finish(Handle& out, Status written, const StepHook& hook, std::string_view target,
              bool flush = true) {
    Status code = written;
    if (code.ok()) code = atstep(hook, Step::closing, target);
    if (code.ok() && flush && !FlushFileBuffers(out.get())) code = systemcode();
    Status closed = out.close();
    return code.ok() ? closed : code;
}

// Moves the temporary in place of `target`. A new name is placed by a move that replaces
// nothing, without a look first: under Wine every look at a name that is not there reads
// the whole folder. Only a name that is there is looked at, for its spelling, which it
// keeps, and for whether it may be replaced. `links`: a link in the name's place is
// replaced rather than refused.
Status movein(const std::wstring& temp, const std::wstring& target, bool links,
              bool hidden = false) {
    if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
    Status code = systemcode();
    Existing at;
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
        code = existing(target, at);
        const DWORD word = hidden ? at.attributes & ~FILE_ATTRIBUTE_HIDDEN : at.attributes;
        if (code.ok() && at.found && !replaceable(word, links)) code = ERROR_ACCESS_DENIED;
    }
    if (!code.ok()) return code;
    const std::wstring final = at.found ? folderof(target) + at.name : target;
    if (MoveFileExW(temp.c_str(), final.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return refusedmove(final);
}

// Puts the complete, flushed and closed temporary in place of `target`, or removes it
// where it was not written whole (`written`) or cannot be put there.
Status place(Status written, const std::wstring& temp, const std::wstring& target, bool links,
             const StepHook& hook, std::string_view asked, bool hidden = false) {
    Status code = written.ok() ? atstep(hook, Step::placing, asked) : written;
    if (code.ok()) code = movein(temp, target, links, hidden);
    if (!code.ok()) {
        DeleteFileW(temp.c_str());
        return code;
    }
    (void)atstep(hook, Step::placed, asked);
    return code;
}

// The attributes a copy keeps of its source's: the copy is the game's file, not the
// medium's, so a read-only source (a CD) gives a copy that can be replaced and deleted.
constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

namespace {

// Writes the copy of `source` as a new temporary beside `target`, flushed where `flush`;
// its path in `temp`, the source left open in `in`. Where it fails, nothing is left.
Status copytotemporary(const StepHook& hook, const std::string& source, const std::string& target,
                       bool flush, std::wstring& temp, Handle& in) {
    if (Status bad = unnameable(source); !bad.ok()) return bad;
    if (Status bad = unnameable(target); !bad.ok()) return bad;
    const std::wstring from = widen(source), to = widen(target);
    // Held open to the end without sharing deletion, so that a copy onto itself fails as
    // the system's own copy does rather than replacing what it reads.
    in = Handle(CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in.valid()) return systemcode();
    HandleFacts info;
    if (GetFileType(in.get()) != FILE_TYPE_DISK || !handlefacts(in.get(), info) ||
        (info.attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_ACCESS_DENIED;
    Handle out;
    DWORD attributes = info.attributes & kept;
    if (Status made =
            maketemporary(folderof(to), attributes ? attributes : FILE_ATTRIBUTE_NORMAL, out, temp);
        !made.ok())
        return made;
    FILETIME lastwrite{static_cast<DWORD>(info.writeticks),
                       static_cast<DWORD>(info.writeticks >> 32)};
    Status code = fill(in.get(), out.get(), lastwrite, hook, target);
    code = finish(out, code, hook, target, flush);
    if (!code.ok()) DeleteFileW(temp.c_str());
    return code;
}

}  // namespace

Status Win32Platform::copyfile(const std::string& source, const std::string& target) {
    std::wstring temp;
    // Held open over the move, so that a copy onto itself fails rather than replacing it.
    Handle in;
    Status code = copytotemporary(stephook_, source, target, true, temp, in);
    if (!code.ok()) return code;
    return place(code, temp, widen(target), false, stephook_, target);
}

Status Win32Platform::preparecopy(const std::string& source, const std::string& target,
                                  std::string& temporary) {
    temporary.clear();
    std::wstring temp;
    Handle in;
    Status code = copytotemporary(stephook_, source, target, false, temp, in);
    if (code.ok()) temporary = narrow(temp);
    return code;
}

unsigned Win32Platform::parallelism() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    DWORD cores = info.dwNumberOfProcessors;
    return cores < 1 ? 1u : cores > 8 ? 8u : static_cast<unsigned>(cores);
}

Status Win32Platform::writefile(const std::string& path, std::string_view content) {
    return writetext(path, content, false);
}

// Every write is flushed here; the durable one also replaces a hidden file, as Wine
// hides the program's own dot-named records.
Status Win32Platform::writedurable(const std::string& path, std::string_view content) {
    return writetext(path, content, true);
}

Status Win32Platform::writetext(const std::string& path, std::string_view content, bool hidden) {
    if (Status bad = unnameable(path); !bad.ok()) return bad;
    const std::wstring to = widen(path);
    Handle out;
    std::wstring temp;
    if (Status made = maketemporary(folderof(to), FILE_ATTRIBUTE_NORMAL, out, temp); !made.ok())
        return made;
    Status code = writeall(out.get(), content.data(), content.size());
    code = finish(out, code, stephook_, path);
    // A link in the file's place is replaced by the move, never written through.
    return place(code, temp, to, true, stephook_, path, hidden);
}

void Win32Platform::setstephook(StepHook hook) { stephook_ = std::move(hook); }

}  // namespace vantelo::platform::win32
