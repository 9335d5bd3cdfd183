// The real main window while a switch runs beside it, as far as the Win32 front end's own
// part goes: it answers the system throughout, shows how far the switch is in its caption,
// takes no real click or key that could start anything, waits for the switch when closed,
// and shows the switch's messages in the system's boxes over it. What the logic does
// meanwhile is tested once, toolkit-free (tests/windows/beside_test.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>

#include "store/switching.h"
#include "tests/support/gate.h"
#include "tests/windows/win32/uifixture.h"

namespace w32 = vantelo::windows::win32;
namespace t = vantelo::testing;
using t::Names;

namespace {

// Asks the window for WM_NULL every 200 ms from a thread of its own, as the system does to
// find a window that hangs, and keeps the longest wait for an answer.
class Probe {
public:
    static constexpr UINT limit = 1000;  // ms: longer counts as no answer

    explicit Probe(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  const DWORD start = GetTickCount();
                  DWORD_PTR result = 0;
                  const bool answered =
                      SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, limit, &result) != 0;
                  const DWORD took = GetTickCount() - start;
                  {
                      std::lock_guard lock(mutex_);
                      ++(answered ? answered_ : unanswered_);
                      if (took > longest_) longest_ = took;
                  }
                  Sleep(200);
              }
          }) {}
    ~Probe() { stop(); }

    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int asked() {
        std::lock_guard lock(mutex_);
        return answered_ + unanswered_;
    }
    int unanswered() {
        std::lock_guard lock(mutex_);
        return unanswered_;
    }
    DWORD longest() {
        std::lock_guard lock(mutex_);
        return longest_;
    }

private:
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    int answered_ = 0, unanswered_ = 0;
    DWORD longest_ = 0;
    std::thread thread_;  // last: it uses the above
};

class BesideWindowTest : public t::WindowTest {
protected:
    // A patch of `count` small files, turned on (or off) by the window.
    void bigpatch(int count) {
        for (int i = 0; i < count; ++i) file("big/f" + std::to_string(i) + ".txt", "x");
        total = count;
    }
    // Holds the switch at its middle copy or deletion until the window has been looked at.
    void holdhalfway(t::Op op) {
        held = std::make_unique<t::Gate>();
        done = 0;
        platform.fail(op, 5, 1, -1, [this](const std::string&) {
            // A switch on the window's own thread would wait for nothing here.
            if (++done == total / 2) held->wait(5);
            return false;
        });
    }
    // Every progress text counts at once: the clock moves a second at each reading.
    void everycount() {
        app->vantelo().form().setclock([this] { return static_cast<double>(ticks++); });
    }
    // Serves the window, as its loop does, until `seen` holds; false when the switch ended
    // (or a minute went) first.
    bool whileswitching(const std::function<bool()>& seen) {
        const DWORD start = GetTickCount();
        while (app->vantelo().form().working() && GetTickCount() - start < 60000) {
            loop();
            if (seen()) return app->vantelo().form().working();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return false;
    }
    bool showsprogress() {
        static const std::regex counts(
            "Vantelo - (deciding|preparing|putting in place) [0-9]+ of [0-9]+ names");
        return std::regex_match(t::windowtext(mainwindow()), counts);
    }
    int switchednames() {
        int there = 0;
        for (int i = 0; i < total; ++i) there += exists("f" + std::to_string(i) + ".txt");
        return there;
    }

    // The controls that take input now, by their names in the layout.
    Names enabled() {
        Names names;
        const auto& controls = vantelo::windows::layout::mainform.controls;
        for (std::size_t row = 0; row < controls.size(); ++row)
            if (IsWindowEnabled(app->vantelo().control(row)))
                names.emplace_back(controls[row].name);
        return names;
    }

    int total = 0;
    std::atomic<int> done = 0, ticks = 0;
    std::unique_ptr<t::Gate> held;
};

// Turn ON of a few thousand files with the window probed throughout: every probe answered
// within a second, the count in the caption during the switch and gone after. Then Turn
// OFF, with Turn ON clicked (by mouse, key and BM_CLICK) halfway: it starts nothing, then
// or after.
TEST_F(BesideWindowTest, AnswersThroughoutAndTakesNoClickMeanwhile) {
    bigpatch(3000);
    show();
    t::clickitem(patchav(), 0);
    everycount();
    Probe probe(mainwindow());
    holdhalfway(t::Op::copyfile);
    const int askedbefore = probe.asked();
    t::clickbutton(control("turnon"));
    // Three probes, 600 ms at the least, while the switch stands halfway.
    EXPECT_TRUE(
        whileswitching([&] { return showsprogress() && probe.asked() >= askedbefore + 3; }));
    held->open();
    finish();
    EXPECT_EQ(t::windowtext(mainwindow()), "Vantelo");

    holdhalfway(t::Op::deletefile);
    t::clickbutton(control("turnoff"));
    HWND turnon = control("turnon");
    const RECT place = t::placeinparent(turnon);
    const LPARAM centre =
        MAKELPARAM((place.right - place.left) / 2, (place.bottom - place.top) / 2);
    EXPECT_TRUE(whileswitching([&] { return showsprogress(); }));
    PostMessageA(turnon, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageA(turnon, WM_LBUTTONUP, 0, centre);
    PostMessageA(turnon, WM_KEYDOWN, VK_SPACE, 0);
    PostMessageA(turnon, WM_KEYUP, VK_SPACE, 0xC0000001);
    PostMessageA(turnon, BM_CLICK, 0, 0);
    loop();
    held->open();
    finish();
    loop();
    probe.stop();
    EXPECT_FALSE(app->vantelo().form().working());
    // Turn ON ran neither then nor after.
    EXPECT_EQ(switchednames(), 0);
    EXPECT_FALSE(exists("big.act"));
    EXPECT_EQ(t::windowtext(mainwindow()), "Vantelo");
    EXPECT_EQ(probe.unanswered(), 0);
    EXPECT_LT(probe.longest(), Probe::limit);
    std::cout << "longest wait for an answer: " << probe.longest() << " ms of " << probe.asked()
              << " probes\n";
}

// Closed halfway through a switch, the window waits for it and says so; the loop ends
// once the switch has.
TEST_F(BesideWindowTest, ClosingWaitsForTheSwitch) {
    bigpatch(1000);
    show();
    t::clickitem(patchav(), 0);
    everycount();
    holdhalfway(t::Op::copyfile);
    t::clickbutton(control("turnon"));
    EXPECT_TRUE(whileswitching([&] { return showsprogress(); }));
    PostMessageA(mainwindow(), WM_CLOSE, 0, 0);
    loop();
    ASSERT_TRUE(IsWindow(mainwindow()));  // else the loop below would wait for nothing
    const std::string caption = t::windowtext(mainwindow());
    EXPECT_TRUE(caption.ends_with(", closing when done")) << caption;
    held->open();
    finish();
    loop();
    // Gone with the switch's end; a window still there would keep the loop waiting.
    ASSERT_FALSE(IsWindow(mainwindow()));
    EXPECT_EQ(app->run(), 0);
}

// Cautious mode's skip messages: the system's boxes, each owned by the main window, which
// takes no input meanwhile.
TEST_F(BesideWindowTest, SkipMessagesInTheMainWindowsBoxes) {
    std::string list;
    for (const char* name : {"b.txt", "rb.vol", "a.txt", "cursors.pba", "c.txt", "wait.pal"}) {
        file(std::string("mod/") + name, "p");
        list += std::string(name) + "\r\n";
    }
    file("mod/patchfilelist.txt", list);
    show();
    t::clickitem(patchav(), 0);
    t::clickbutton(control("turnon"));
    finish();
    ASSERT_EQ(boxes.seen.size(), 3u);
    for (const t::SeenBox& box : boxes.seen) {
        EXPECT_EQ(box.owner, mainwindow());
        EXPECT_TRUE(box.ownerdisabled);
        EXPECT_EQ(box.caption, "Vantelo");
    }
}

// A close during a switch asks in the system's box whether to stop: the answer reaches the
// switch, the window goes when the switch has returned. Meanwhile the controls that would do
// nothing are disabled and the taskbar's counts follow the caption's; afterwards all is back.
TEST_F(BesideWindowTest, ClosingAsksWhetherToStop) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "Yes: stopped" : "No: finished");
        folder("alpha");
        show();
        t::Gate gate;
        std::atomic<bool> stopseen = false;
        everycount();
        t::clickitem(patchav(), 0);
        if (stop) {
            // Once without closing: the controls come back, the selection where it was.
            t::Gate first;
            app->vantelo().form().setswitch([&](vantelo::platform::Platform&, const std::string&,
                                                vantelo::store::Direction, bool,
                                                const vantelo::store::MessageSink&,
                                                const vantelo::store::SwitchOptions& options) {
                options.progress(vantelo::store::Phase::deciding, 1, 2);
                first.wait(20);
                return vantelo::store::SwitchReport{};
            });
            t::clickbutton(control("turnon"));
            EXPECT_TRUE(whileswitching([&] { return showsprogress(); }));
            EXPECT_EQ(enabled(), (Names{"Label1", "Label2"}));
            first.open();
            finish();
            EXPECT_EQ(enabled().size(), vantelo::windows::layout::mainform.controls.size());
            EXPECT_EQ(t::listselection(patchav()), 0);
        }
        app->vantelo().form().setswitch(
            [&](vantelo::platform::Platform&, const std::string&, vantelo::store::Direction, bool,
                const vantelo::store::MessageSink&, const vantelo::store::SwitchOptions& options) {
                options.progress(vantelo::store::Phase::preparing, 3, 7);
                gate.wait(20);
                stopseen = options.stop && options.stop->load();
                vantelo::store::SwitchReport report;
                report.stopped = stopseen;
                return report;
            });
        t::clickbutton(control("turnon"));
        EXPECT_TRUE(whileswitching([&] { return showsprogress(); }));
        EXPECT_EQ(app->vantelo().metertotal(), 7u);
        EXPECT_EQ(app->vantelo().meterdone(), 3u);
        EXPECT_EQ(enabled(), (Names{"Label1", "Label2"}));
        boxes.clear();
        boxes.answer = stop ? IDYES : IDNO;
        PostMessageA(mainwindow(), WM_CLOSE, 0, 0);
        loop();
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].buttons, (Names{"&Yes", "&No"}));
        EXPECT_EQ(boxes.seen[0].defaultbutton, IDNO);
        ASSERT_TRUE(IsWindow(mainwindow()));
        const std::string caption = t::windowtext(mainwindow());
        EXPECT_TRUE(caption.ends_with(stop ? ", stopping, closing when done"
                                           : ", closing when done"))
            << caption;
        gate.open();
        finish();
        loop();
        ASSERT_FALSE(IsWindow(mainwindow()));
        EXPECT_EQ(app->run(), 0);
        EXPECT_EQ(stopseen, stop);
        EXPECT_EQ(app->vantelo().metertotal(), 0u);
        app.reset();
        t::pump();
    }
}

}  // namespace
