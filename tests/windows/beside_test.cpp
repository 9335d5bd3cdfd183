// Work beside the window: the worker's hand-over to the window's thread, the progress pace,
// and the main window's logic while a switch runs (input, activation, closing, progress,
// the order of its messages).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "store/marker.h"
#include "tests/support/gate.h"
#include "tests/windows/formfixture.h"
#include "windows/progress.h"
#include "windows/worker.h"

using vantelo::testing::Gate;
using vantelo::testing::Names;
using vantelo::testing::Op;
namespace w = vantelo::windows;

namespace {

// Shown after half a second, then at most every tenth of a second, always as the counts
// stand at that call.
TEST(PaceTest, HalfASecondThenTenTimesASecond) {
    struct Step {
        double at;  // seconds since the start
        std::size_t done;
        std::optional<std::string> shown;
    };
    const Step steps[] = {
        {0.0, 0, std::nullopt},      {0.49, 10, std::nullopt}, {0.5, 11, "11 of 40 names"},
        {0.55, 12, std::nullopt},    {0.59, 13, std::nullopt}, {0.61, 14, "14 of 40 names"},
        {2.0, 40, "40 of 40 names"}, {2.05, 40, std::nullopt},
    };
    double now = 100;
    w::Pace pace([&] { return now; });
    for (const Step& s : steps) {
        now = 100 + s.at;
        EXPECT_EQ(pace.update(s.done, 40), s.shown) << "at " << s.at;
    }
}

// A worker whose window's thread is the test's: posted calls wait in a queue until the
// test runs them.
class WorkerTest : public ::testing::Test {
protected:
    vantelo::testing::RecordingMain window;
    std::thread::id windowthread = std::this_thread::get_id();
};

// Calls from the work run on the window's thread, in order; the work goes on only when
// each has returned, and what one raises comes back to the work; the end comes last.
TEST_F(WorkerTest, CallsRunOnTheWindowsThreadInOrder) {
    std::vector<std::string> ran;
    std::vector<bool> onwindow;
    std::string afterraise;
    bool answer = false;
    bool ended = false;
    std::exception_ptr raised;
    {
        w::Worker worker([this](std::function<void()> call) { window.post(std::move(call)); });
        worker.start(
            [&] {
                for (const char* step : {"one", "two"})
                    worker.onwindow([&] {
                        ran.push_back(step);
                        onwindow.push_back(std::this_thread::get_id() == windowthread);
                    });
                try {
                    worker.onwindow([] { throw std::runtime_error("from the window"); });
                } catch (const std::runtime_error& e) {
                    afterraise = e.what();
                }
                answer = worker.ask([&] { return std::this_thread::get_id() == windowthread; });
                worker.post([&] { ran.push_back("posted"); });
                throw std::runtime_error("from the work");
            },
            [&](std::exception_ptr error) {
                ended = true;
                raised = error;
            });
        EXPECT_TRUE(worker.running());
        while (!ended) ASSERT_TRUE(window.runone());
        EXPECT_FALSE(worker.running());
    }
    EXPECT_EQ(ran, (Names{"one", "two", "posted"}));
    EXPECT_EQ(onwindow, (std::vector<bool>{true, true}));
    EXPECT_EQ(afterraise, "from the window");
    EXPECT_TRUE(answer);
    ASSERT_TRUE(raised);
    EXPECT_THROW(std::rethrow_exception(raised), std::runtime_error);
}

// A window that goes while the work waits for it: the wait ends, the work runs to its end.
TEST_F(WorkerTest, AWindowThatGoesEndsTheWait) {
    std::atomic<bool> finished = false;
    Gate asked;
    {
        w::Worker worker([&](std::function<void()>) { asked.open(); });  // never runs them
        worker.start(
            [&] {
                worker.onwindow([] { ADD_FAILURE() << "ran after the window went"; });
                finished = !worker.ask([] {
                    ADD_FAILURE() << "ran after the window went";
                    return true;
                });
            },
            [](std::exception_ptr) { ADD_FAILURE() << "the end ran after the window went"; });
        ASSERT_TRUE(asked.wait(60));
    }
    EXPECT_TRUE(finished);
}

// The main window while a switch runs beside it; `hold` keeps the switch at its first copy
// until released.
class BesideTest : public vantelo::testing::FormTest {
protected:
    std::thread::id windowthread = std::this_thread::get_id();

    // Every call of these platform operations from the work, and those from the window's
    // thread while the work runs.
    void watch() {
        for (Op op : {Op::fileexists, Op::folderexists, Op::findfirst, Op::copyfile, Op::deletefile,
                      Op::readfile, Op::writefile})
            platform.fail(op, 5, 1, -1, [this, op](const std::string&) {
                const bool window = std::this_thread::get_id() == windowthread;
                if (op == Op::copyfile && !window && ++copies == 1) held->wait(10);
                std::lock_guard lock(mutex);
                if (!window)
                    fromwork.insert(static_cast<int>(op));
                else if (main.working())
                    fromwindow.insert(static_cast<int>(op));
                return false;
            });
    }
    void stopwatching() {
        for (Op op : {Op::fileexists, Op::folderexists, Op::findfirst, Op::copyfile, Op::deletefile,
                      Op::readfile, Op::writefile})
            platform.heal(op);
    }

    std::unique_ptr<Gate> held = std::make_unique<Gate>();
    std::atomic<int> copies = 0;
    std::mutex mutex;
    std::set<int> fromwindow, fromwork;
};

// The switch's disk work is all on the other thread; meanwhile every handler that could
// start something does nothing, then or later, and touches no platform call.
TEST_F(BesideTest, InputDuringASwitchStartsNothing) {
    file("alpha/one.txt", "1");
    file("alpha/two.txt", "2");
    file("beta/three.txt", "3");
    file("beta.act");
    file("devadoveve.txt");
    main.FormActivate();
    pick("alpha");
    watch();
    main.turnonClick();
    ASSERT_TRUE(main.working());
    EXPECT_EQ(mainview.busydepth, 1);
    pick("beta");
    main.turnonClick();
    main.turnoffClick();
    main.mkpflistClick(editor);
    main.FormClick();
    pick("alpha");
    mainview.onselected = 0;  // beta.act
    main.patchonDblClick();
    EXPECT_EQ(mainview.avselected, 0);  // the lookup did not run either
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(fromwindow.empty());
    }
    held->open();
    finish();
    stopwatching();
    EXPECT_EQ(read("one.txt"), "1");
    EXPECT_EQ(read("two.txt"), "2");
    EXPECT_FALSE(exists("three.txt"));
    EXPECT_TRUE(exists("beta.act"));
    EXPECT_FALSE(exists("beta/patchfilelist.txt"));
    EXPECT_EQ(mainview.patchon, (Names{"alpha.act", "beta.act"}));
    EXPECT_EQ(mainview.busydepth, 0);
    EXPECT_EQ(editorview.shown, 0);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(fromwindow.empty());
    EXPECT_EQ(fromwork.count(static_cast<int>(Op::copyfile)), 1u);
    // Nothing was kept for later either.
    main.FormActivate();
    EXPECT_FALSE(main.working());
    EXPECT_FALSE(exists("three.txt"));
}

// The editor's list is generated and read on the other thread too, and shown at the end.
TEST_F(BesideTest, ListGenerationBesideTheWindow) {
    file("alpha/one.txt");
    main.FormActivate();
    pick("alpha");
    watch();
    main.mkpflistClick(editor);
    EXPECT_TRUE(main.working());
    EXPECT_EQ(editorview.text_, "plist");  // not yet: the text comes with the end
    finish();
    stopwatching();
    EXPECT_EQ(editorview.text_, "one.txt\r\n");
    EXPECT_EQ(editorview.shown, 1);
    EXPECT_EQ(mainview.busylog, (std::vector<bool>{true, false}));
    EXPECT_TRUE(fromwindow.empty());
    EXPECT_TRUE(fromwork.count(static_cast<int>(Op::writefile)) &&
                fromwork.count(static_cast<int>(Op::readfile)));
}

// An activation that asks for the refresh during a switch gets it when the switch ends;
// without one, the selection stays as the switch found it.
TEST_F(BesideTest, ARefreshAskedForMeanwhileRunsAtTheEnd) {
    for (bool activated : {false, true}) {
        SCOPED_TRACE(activated ? "activated" : "not activated");
        file("alpha/one.txt");
        main.FormActivate();
        pick("alpha");
        copies = 0;
        held = std::make_unique<Gate>();
        watch();
        main.turnonClick();
        if (activated) main.FormActivate();
        folder("later");
        held->open();
        finish();
        stopwatching();
        EXPECT_TRUE(fromwindow.empty());
        EXPECT_EQ(mainview.patchav, activated ? (Names{"alpha", "later"}) : (Names{"alpha"}));
        EXPECT_EQ(mainview.avselected, activated ? -1 : 0);
        EXPECT_EQ(mainview.patchon, Names{"alpha.act"});
        std::filesystem::remove_all(path("later"));
        std::filesystem::remove(path("alpha.act"));
        fromwindow.clear();
    }
}

// Closing during a switch waits for it and says so; the window closes once it has ended.
TEST_F(BesideTest, ClosingWaitsForTheSwitch) {
    file("alpha/one.txt");
    file("alpha/two.txt");
    main.FormActivate();
    EXPECT_TRUE(main.FormCloseQuery());
    pick("alpha");
    watch();
    main.turnonClick();
    EXPECT_FALSE(main.FormCloseQuery());
    EXPECT_FALSE(main.FormCloseQuery());
    ASSERT_FALSE(mainview.progresslog.empty());
    EXPECT_EQ(mainview.progresslog.back(), "closing when done");
    EXPECT_EQ(mainview.closes, 0);
    held->open();
    finish();
    stopwatching();
    EXPECT_TRUE(exists("one.txt") && exists("two.txt") && exists("alpha.act"));
    // The marker is whole: one line, with its stamp and its path.
    const vantelo::store::MarkerLine marker = vantelo::store::readmarkerline(read("alpha.act"));
    EXPECT_TRUE(marker.oneline && marker.when);
    EXPECT_TRUE(marker.path.ends_with("alpha.act")) << marker.path;
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(mainview.closes, 1);
    EXPECT_EQ(mainview.progresslog.back(), "");
}

// How far the switch is, by the store's counts, on the clock's pace; gone at the end.
TEST_F(BesideTest, ProgressWhileTheSwitchRuns) {
    for (int i = 0; i < 5; ++i) file("alpha/f" + std::to_string(i) + ".txt");
    main.FormActivate();
    pick("alpha");
    std::atomic<int> ticks = 0;  // a quarter of a second each time the clock is read
    main.setclock([&] { return ticks++ * 0.25; });
    main.turnonClick();
    finish();
    const Names& shown = mainview.progresslog;
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), "");
    const std::regex counts("([0-9]+) of 5 names");
    int last = -1;
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(shown[i], m, counts)) << shown[i];
        EXPECT_GT(std::stoi(m[1]), last);
        last = std::stoi(m[1]);
    }
    // The first count came half a second in: the start and one count before it.
    EXPECT_EQ(shown.front(), "1 of 5 names");
    EXPECT_EQ(last, 5);
}

// Cautious mode's skip messages come in the store's order, one at a time on the window's
// thread, with the wait cursor on, the switch standing still while each is open.
TEST_F(BesideTest, SkipMessagesInOrderOnTheWindowsThread) {
    // The patch's list gives the order.
    const Names names{"b.txt", "rb.vol", "a.txt", "cursors.pba", "c.txt", "wait.pal"};
    std::string list;
    for (const std::string& name : names) {
        file("mod/" + name, "p");
        list += name + "\r\n";
    }
    file("mod/patchfilelist.txt", list);
    main.FormActivate();
    pick("mod");
    std::vector<bool> onwindow, busy;
    std::vector<std::string> copied;  // the plain files there while each box is open
    boxes.whileopen = [&](const vantelo::testing::Recorder::Box&) {
        onwindow.push_back(std::this_thread::get_id() == windowthread);
        busy.push_back(mainview.busydepth == 1);
        std::string there;
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            if (exists(name)) there += name[0];
        copied.push_back(there);
    };
    main.turnonClick();
    finish();
    const std::string tail =
        " uncheck \"Do not overwrite critical RB files if you want this file processed. It may "
        "render your game unusable...";
    EXPECT_EQ(boxes.messages(), (Names{"Not processing file: rb.vol" + tail,
                                       "Not processing file: cursors.pba" + tail,
                                       "Not processing file: wait.pal" + tail}));
    EXPECT_EQ(onwindow, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(busy, (std::vector<bool>{true, true, true}));
    // Told before anything is prepared, while the folder is still as it was.
    EXPECT_EQ(copied, (Names{"", "", ""}));
    EXPECT_TRUE(exists("a.txt") && exists("b.txt") && exists("c.txt"));
    EXPECT_FALSE(exists("rb.vol") || exists("cursors.pba") || exists("wait.pal"));
    EXPECT_EQ(mainview.patchon, Names{"mod.act"});
}

}  // namespace
