/*
 * Ties each temporary file to the process that writes it, and deletes those whose process has
 * gone. The process id and start time are spelled into the file's name, so the name alone tells a
 * later run who owned it. A sweep parses each matching name back and asks the system about that
 * process; spelling and parsing must therefore change together.
 */
#include <windows.h>

#include <random>

#include "platform/paths.h"
#include "platform/temporaries.h"
#include "platform/win32/temporaries.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

namespace {

// Widened before the shift, as the halves are 32 bits each: high 1 and low 2 give 4294967298.
std::uint64_t ticks(const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// The start of a process, or 0 when it cannot be read.
std::uint64_t starttime(HANDLE process) {
    FILETIME created, exited, kernel, user;
    return GetProcessTimes(process, &created, &exited, &kernel, &user) ? ticks(created) : 0;
}

const Run& ownrun() {
    static const Run run{GetCurrentProcessId(), starttime(GetCurrentProcess())};
    return run;
}

}  // namespace

std::string temporaryname() {
    thread_local std::mt19937_64 rng{std::random_device{}() ^ GetTickCount64() ^
                                     (std::uint64_t{GetCurrentThreadId()} << 32)};  // side by side
    // The run never changes while it lasts: spelled once.
    static const std::string spelled = [] {
        const Run& run = ownrun();
        char start[17];
        // Highest digit first, zeros kept: 0x1a2b becomes 0000000000001a2b.
        for (int i = 15; i >= 0; --i)
            start[15 - i] = "0123456789abcdef"[(run.start >> (4 * i)) & 15];
        start[16] = '\0';
        return std::to_string(run.pid) + '-' + start;
    }();
    return platform::temporaryname(spelled, rng);
}

Run temporaryowner(std::string_view name) {
    // Exactly as temporaryname() spells it: the start always in its sixteen digits.
    std::uint64_t pid = 0, start = 0;
    // Ten digits can exceed 32 bits: 4294967296 would be cut to 0 by the cast below, hence the
    // bound.
    if (!droptemporary(name) || !takenumber(name, 10, 10, false, pid) || pid == 0 ||
        pid > 0xffffffffu || !name.starts_with('-'))
        return {};
    name.remove_prefix(1);
    if (!takenumber(name, 16, 16, true, start) || !name.empty()) return {};
    return Run{static_cast<std::uint32_t>(pid), start};
}

bool running(const Run& run) {
    // This process's id with another start belongs to an earlier process that had the same id.
    if (run.pid == ownrun().pid) return run.start == ownrun().start;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, run.pid);
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // An ended process can still be opened while someone holds a handle to it, so its exit code is
    // asked too.
    bool alive = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE &&
                 starttime(process) == run.start;
    CloseHandle(process);
    return alive;
}

void sweeptemporaries(const std::string& folder) {
    std::wstring base = widen(folder);
    // After a bare "C:" a separator would turn the drive's current folder into its root.
    if (!base.empty() && base.back() != L'\\' && base.back() != L'/' && base.back() != L':')
        base += L'\\';
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((base + widen(temporaryprefix) + L"*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // Only plain files: a folder or a link of that name is not ours to remove.
        if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        Run owner = temporaryowner(narrow(data.cFileName));
        if (owner.pid == 0 || running(owner)) continue;
        // A file that cannot be deleted stays, and the sweep goes on.
        DeleteFileW((base + data.cFileName).c_str());
    } while (FindNextFileW(search, &data));
    FindClose(search);
}

}  // namespace vantelo::platform::win32
