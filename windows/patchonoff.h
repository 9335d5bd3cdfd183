// The main window's logic: the refresh, the two switches, the double-click lookup and the
// click on the free area, against the main window's view. Switches and the editor's list
// generation run beside the window (Worker); meanwhile the handlers that could start
// anything do nothing, and neither the platform nor the store is touched from the
// window's thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "store/switching.h"
#include "windows/messages.h"
#include "windows/progress.h"
#include "windows/view.h"
#include "windows/worker.h"

namespace vantelo::windows {

class Tplistedit;

class Tvantelo {
public:
    // What carries out a switch: store::switchpatch, or a stand-in in tests.
    using Switch =
        std::function<store::SwitchReport(platform::Platform&, const std::string& patchfolder,
                                          store::Direction, bool cautious,
                                          const store::MessageSink&, const store::SwitchOptions&)>;

    Tvantelo(platform::Platform& platform, MessageBoxes& boxes, MainView& view)
        : platform_(platform),
          boxes_(boxes),
          view_(view),
          worker_([&view](std::function<void()> call) { view.post(std::move(call)); }) {}

    // Each handler runs inside the guard: the program's errors end it in the error box.
    void FormActivate();
    void mkpflistClick(Tplistedit& editor);  // mkpflist.cpp
    void turnonClick();
    void turnoffClick();
    void FormClick();
    void patchonDblClick();
    // Whether the main window may close now. While a switch runs, the user is asked
    // whether to stop it and put everything back; either way the window says that it will
    // close, and closes when the work has ended. With nothing running, the editor's unsaved
    // list (if `editor` is given) is asked about first.
    bool FormCloseQuery(Tplistedit* editor = nullptr);

    // A switch or a list generation is under way.
    bool working() const { return worker_.running(); }
    // The clock the progress is timed by.
    void setclock(Pace::Clock clock) { clock_ = std::move(clock); }
    void setswitch(Switch run) { switch_ = std::move(run); }

    platform::Platform& platform() { return platform_; }
    MessageBoxes& boxes() { return boxes_; }

private:
    void refresh();
    void rebuildactive();
    void switchselected(store::Direction direction);
    // Runs `work` beside the window with the wait cursor; then, on the window's thread,
    // `then`, or the error box for what the work raised.
    void beside(std::function<void()> work, std::function<void()> then);
    // From the work: its message, on the window's thread, and back when it is closed.
    void message(const std::string& text);
    // From the work: its question, likewise; the answer.
    bool question(const std::string& text);
    // From the work: how far it is.
    void progress(store::Phase phase, std::size_t done, std::size_t total);
    void showprogress();

    platform::Platform& platform_;
    MessageBoxes& boxes_;
    MainView& view_;
    Pace::Clock clock_ = steadyseconds;
    Switch switch_ = store::switchpatch;
    // Read by the switch while it runs; set on the window's thread to stop it.
    std::atomic<bool> stop_ = false;
    // Owned by the work's thread while it runs.
    std::optional<Pace> pace_;
    // The window's thread's own.
    Shown progress_;
    bool switching_ = false;   // the work is a switch, which can be stopped
    bool refreshdue_ = false;  // an activation asked for a refresh while work ran
    bool asking_ = false;      // the question whether to stop is open
    bool closing_ = false;     // the window closes when the work ends
    Worker worker_;            // last: its end waits for the work, which uses the above
};

}  // namespace vantelo::windows
