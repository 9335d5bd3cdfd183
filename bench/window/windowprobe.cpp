// Times a switch in the real Win32 main window against vantelo-cli on the same patch, and
// probes the window with WM_NULL every 200 ms meanwhile, as the system does to find a
// window that hangs. Run in the program folder that holds PATCH (window-probe.sh does);
// asserts nothing. PATCH is also the window's own command line, so it is the one folder
// listed; VANTELO_PROBE_ROUNDS says how many rounds (3).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/platform.h"
#include "store/switching.h"
#include "windows/win32/app.h"
#include "windows/win32/messagebox.h"

using namespace vantelo;
namespace w32 = vantelo::windows::win32;

namespace {

void serve() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

class Probe {
public:
    explicit Probe(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  const DWORD start = GetTickCount();
                  DWORD_PTR result = 0;
                  // Waits as long as it takes: the longest unanswered time is the figure.
                  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
                  const DWORD took = GetTickCount() - start;
                  {
                      std::lock_guard lock(mutex_);
                      longest_ = std::max(longest_, took);
                      ++answered_;
                  }
                  Sleep(200);
              }
              ended_ = true;
          }) {}
    // Serves the window until the last probe has its answer.
    template <class Serve>
    void stop(Serve serve) {
        stop_ = true;
        while (!ended_) {
            serve();
            Sleep(5);
        }
        thread_.join();
    }
    // The longest wait since the last call.
    DWORD take() {
        std::lock_guard lock(mutex_);
        return std::exchange(longest_, 0);
    }
    // Serves the window until the probe asked while it was not served has its answer, and
    // forgets that wait: the window's own switches alone are measured.
    template <class Serve>
    void settle(Serve serve) {
        const int before = answered();
        while (answered() == before) {
            serve();
            Sleep(1);
        }
        take();
    }

private:
    std::atomic<bool> stop_ = false, ended_ = false;
    std::mutex mutex_;
    DWORD longest_ = 0;
    int answered_ = 0;
    int answered() {
        std::lock_guard lock(mutex_);
        return answered_;
    }
    std::thread thread_;
};

double seconds() {
    LARGE_INTEGER now, rate;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&rate);
    return static_cast<double>(now.QuadPart) / static_cast<double>(rate.QuadPart);
}

// The window's switch, from the click until the active list shows its outcome.
double windowswitch(w32::MainWindow& window, HWND button, bool on) {
    HWND active = window.control("patchon");
    const double start = seconds();
    SendMessageA(button, BM_CLICK, 0, 0);
    for (;;) {
        serve();
        const bool listed = SendMessageA(active, LB_GETCOUNT, 0, 0) > 0;
        if (listed == on) break;
        // As the program's own loop waits: no polling that would compete with the switch.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    }
    return seconds() - start;
}

// The store's switch called in this process on the window's thread, as the window did
// before its switches ran beside it: what the window's own part costs.
double storeswitch(platform::Platform& platform, const std::string& patch, bool on) {
    const double start = seconds();
    store::switchpatch(platform, patch, on ? store::Direction::on : store::Direction::off, true,
                       [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    return seconds() - start;
}

double cliswitch(const std::string& verb, const std::string& patch) {
    std::string command = "vantelo-cli.exe " + verb + " " + patch;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = seconds();
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    // The window goes on answering meanwhile, so that the probe measures the window alone.
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, INFINITE, QS_ALLINPUT) !=
           WAIT_OBJECT_0)
        serve();
    const double took = seconds() - start;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return took;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vantelo-windowprobe PATCH\n", stderr);
        return 64;
    }
    const std::string patch = argv[1];
    const char* told = std::getenv("VANTELO_PROBE_ROUNDS");
    const int rounds = told ? std::atoi(told) : 3;
    std::unique_ptr<platform::Platform> system = platform::makeplatform(argc, argv);
    w32::App app(*system, w32::realboxes());
    w32::MainWindow& window = app.vantelo();
    ShowWindow(window.hwnd(), SW_SHOWNORMAL);
    serve();
    HWND folders = window.control("patchav");
    const LRESULT row = SendMessageA(folders, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(patch.c_str()));
    if (row == LB_ERR) {
        std::fprintf(stderr, "%s is not listed\n", patch.c_str());
        return 1;
    }
    SendMessageA(folders, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Probe probe(window.hwnd());
    for (int round = 1; round <= rounds; ++round) {
        // Each side first in every other round.
        double clion = 0, clioff = 0, storeon = 0, storeoff = 0;
        if (round % 2 == 0) {
            clion = cliswitch("on", patch);
            clioff = cliswitch("off", patch);
            storeon = storeswitch(*system, patch, true);
            storeoff = storeswitch(*system, patch, false);
        }
        probe.settle(serve);
        const double on = windowswitch(window, window.control("turnon"), true);
        const DWORD onprobe = probe.take();
        const double off = windowswitch(window, window.control("turnoff"), false);
        const DWORD offprobe = probe.take();
        if (round % 2 == 1) {
            storeon = storeswitch(*system, patch, true);
            storeoff = storeswitch(*system, patch, false);
            clion = cliswitch("on", patch);
            clioff = cliswitch("off", patch);
        }
        std::printf(
            "round %d: window on %.2f s (longest unanswered probe %lu ms), off %.2f s (%lu ms); "
            "store in this process on %.2f s, off %.2f s; vantelo-cli on %.2f s, off %.2f s\n",
            round, on, static_cast<unsigned long>(onprobe), off,
            static_cast<unsigned long>(offprobe), storeon, storeoff, clion, clioff);
        std::fflush(stdout);
    }
    probe.stop(serve);
    return 0;
}
