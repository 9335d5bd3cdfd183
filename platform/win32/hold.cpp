// Switches into one folder serialised across processes, and the temporaries of dead runs
// swept once the folder is held.
#include <windows.h>

#include "platform/win32/platform.h"
#include "platform/win32/temporaries.h"

namespace vantelo::platform::win32 {

namespace {

// A named mutex: it leaves nothing on disk, and the system lets it go (abandoned) when the
// process that holds it dies. Owned by the thread that took it, which also lets it go.
class Held final : public FolderHold {
public:
    explicit Held(HANDLE mutex) : mutex_(mutex) {}
    ~Held() override {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    HANDLE mutex_;
};

}  // namespace

std::unique_ptr<FolderHold> Win32Platform::holdfolder(const std::string& folder,
                                                      const std::function<void()>& waiting) {
    const std::wstring name = folderlockname(folder);
    if (name.empty()) return nullptr;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) return nullptr;
    // Quiet while the wait is brief.
    DWORD got = WaitForSingleObject(mutex, static_cast<DWORD>(holdpatience.count()));
    if (got == WAIT_TIMEOUT) {
        if (waiting) waiting();
        got = WaitForSingleObject(mutex, INFINITE);
    }
    // Abandoned: its holder died, and what it left is this run's to sweep.
    if (got != WAIT_OBJECT_0 && got != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return nullptr;
    }
    auto held = std::make_unique<Held>(mutex);
    sweeptemporaries(folder);
    return held;
}

void Win32Platform::sweepfolder(const std::string& folder) {
    if (named(folder)) sweeptemporaries(folder);
}

}  // namespace vantelo::platform::win32
