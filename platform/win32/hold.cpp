// Switches into one folder serialised across processes, and the temporaries of dead runs
// swept once the folder is held.
#include <windows.h>

#include <string>
#include <utility>

#include "platform/win32/platform.h"
#include "platform/win32/temporaries.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

namespace {

// A named mutex takes turns between the runs of this build: it leaves nothing on disk, and
// the system lets it go (abandoned) when the process that holds it dies. Owned by the
// thread that took it, which also lets it go. The first byte of the folder's hold file,
// locked, takes turns with the Linux build: Wine keeps the lock as a POSIX record lock,
// which the Linux build's sees. The hold file goes before its lock does.
class Held final : public FolderHold {
public:
    Held(HANDLE mutex, HANDLE file, std::wstring path)
        : mutex_(mutex), file_(file), path_(std::move(path)) {}
    ~Held() override {
        if (file_ != INVALID_HANDLE_VALUE) {
            DeleteFileW(path_.c_str());
            CloseHandle(file_);
        }
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    HANDLE mutex_, file_;
    std::wstring path_;
};

bool samefile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION x, y;
    return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

// Tries for the hold file's first byte until it is held while its name leads to the file
// locked; INVALID_HANDLE_VALUE where the file cannot be made or opened for writing (a folder
// that takes no writes, where nothing will be switched). `waiting` is called once (`told`
// says whether it was) after holdpatience from `since`.
HANDLE holdfile(const std::wstring& path, ULONGLONG since, const std::function<void()>& waiting,
                bool& told) {
    constexpr DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    auto pause = [&] {
        if (!told && GetTickCount64() >= since + holdpatience.count()) {
            told = true;
            if (waiting) waiting();
        }
        Sleep(20);
    };
    // A hold file being deleted cannot be opened until its last handle goes: a while. One
    // that is not there and cannot be made is a folder that takes no writes.
    for (int denied = 0;;) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() != ERROR_ACCESS_DENIED || ++denied > 250 ||
                (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
                 GetLastError() == ERROR_FILE_NOT_FOUND))
                return file;
            pause();
            continue;
        }
        OVERLAPPED at{};
        while (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                           &at)) {
            if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
                CloseHandle(file);
                return INVALID_HANDLE_VALUE;
            }
            pause();
        }
        HANDLE named = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, share, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        const bool same = named != INVALID_HANDLE_VALUE && samefile(file, named);
        if (named != INVALID_HANDLE_VALUE) CloseHandle(named);
        if (same) return file;
        CloseHandle(file);  // deleted by the run it waited for: the next one is made afresh
    }
}

}  // namespace

std::unique_ptr<FolderHold> Win32Platform::holdfolder(const std::string& folder,
                                                      const std::function<void()>& waiting) {
    const std::wstring name = folderlockname(folder);
    if (name.empty()) return nullptr;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) return nullptr;
    const ULONGLONG since = GetTickCount64();
    bool told = false;
    // Quiet while the wait is brief.
    DWORD got = WaitForSingleObject(mutex, static_cast<DWORD>(holdpatience.count()));
    if (got == WAIT_TIMEOUT) {
        told = true;
        if (waiting) waiting();
        got = WaitForSingleObject(mutex, INFINITE);
    }
    // Abandoned: its holder died, and what it left is this run's to sweep.
    if (got != WAIT_OBJECT_0 && got != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return nullptr;
    }
    std::wstring path = widen(folder);
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
    path += widen(std::string(holdfilename));
    HANDLE file = holdfile(path, since, waiting, told);
    auto held = std::make_unique<Held>(mutex, file, std::move(path));
    sweeptemporaries(folder);
    return held;
}

void Win32Platform::sweepfolder(const std::string& folder) {
    if (named(folder)) sweeptemporaries(folder);
}

}  // namespace vantelo::platform::win32
