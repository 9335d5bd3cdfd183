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
#include "store/journal.h"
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

using vantelo::store::Phase;

// Shown after half a second, then at most every tenth of a second, always as the counts
// stand at that call, and at once when a phase begins.
TEST(PaceTest, HalfASecondThenTenTimesASecondAndEachPhase) {
    struct Step {
        double at;  // seconds since the start
        Phase phase;
        std::size_t done, total;
        std::optional<std::string> shown;
    };
    const Step steps[] = {
        {0.0, Phase::deciding, 0, 40, std::nullopt},
        {0.49, Phase::deciding, 10, 40, std::nullopt},
        {0.5, Phase::deciding, 11, 40, "deciding 11 of 40 names"},
        {0.55, Phase::deciding, 12, 40, std::nullopt},
        {0.56, Phase::preparing, 0, 1, "preparing 0 of 1 name"},
        {0.57, Phase::preparing, 1, 1, std::nullopt},
        {0.58, Phase::committing, 0, 3, "putting in place 0 of 3 names"},
        {0.59, Phase::committing, 1, 3, std::nullopt},
        {0.69, Phase::committing, 2, 3, "putting in place 2 of 3 names"},
        {2.0, Phase::committing, 3, 3, "putting in place 3 of 3 names"},
        {2.05, Phase::committing, 3, 3, std::nullopt},
    };
    double now = 100;
    w::Pace pace([&] { return now; });
    for (const Step& s : steps) {
        now = 100 + s.at;
        const std::optional<w::Shown> shown = pace.update(s.phase, s.done, s.total);
        ASSERT_EQ(shown.has_value(), s.shown.has_value()) << "at " << s.at;
        if (shown) {
            EXPECT_EQ(shown->text, *s.shown) << "at " << s.at;
            EXPECT_EQ(shown->done, s.done);
            EXPECT_EQ(shown->total, s.total);
        }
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

    // A case that stopped at a failed assertion leaves the work held: it runs to its end
    // here, before the gate and the counts it uses go, so the case fails at once.
    void TearDown() override {
        held->open();
        finish();
        stopwatching();
    }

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
// A switch a dead run left cut off is settled at the window's refresh, beside it, and told.
TEST_F(BesideTest, ARefreshSettlesASwitchCutOff) {
    file("alpha/one.txt", "new");
    file("one.txt", "old");
    // Cut off while preparing, the game's one.txt moved aside.
    std::filesystem::rename(path("one.txt"), path(".vantelo-aside-run-0"));
    vantelo::store::Journal journal;
    journal.patch = "alpha";
    journal.entries.push_back({"one.txt", ".vantelo-aside-run-0"});
    journal.markernew = true;
    file(".alpha.journal", vantelo::store::formatjournal(journal));
    main.FormActivate();
    finish();
    EXPECT_EQ(read("one.txt"), "old");
    EXPECT_FALSE(exists(".alpha.journal"));
    EXPECT_FALSE(exists(".vantelo-aside-run-0"));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].rfind("Turning on alpha was cut off while preparing", 0), 0u)
        << boxes.messages()[0];
}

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

// Closing during a switch, answered No, waits for it and says so; the window closes once it
// has ended.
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
    EXPECT_EQ(boxes.questions().size(), 1u);  // asked once, answered No
    EXPECT_EQ(mainview.closes, 0);
    held->open();
    finish();
    stopwatching();
    EXPECT_TRUE(exists("one.txt") && exists("two.txt") && exists("alpha.act"));
    // The marker is whole: one line, with its stamp and its path.
    const vantelo::store::MarkerLine marker = vantelo::store::readmarkerline(read("alpha.act"));
    EXPECT_TRUE(marker.oneline && marker.when);
    EXPECT_TRUE(marker.path.ends_with("alpha.act")) << marker.path;
    EXPECT_EQ(boxes.boxes().size(), 1u);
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
    // Each phase's counts rise; the last one shown is the end of the last phase.
    const std::regex counts("(deciding|preparing|putting in place) ([0-9]+) of 5 names");
    std::string phase;
    int last = -1;
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(shown[i], m, counts)) << shown[i];
        if (m[1] != phase) last = -1;
        phase = m[1];
        EXPECT_GT(std::stoi(m[2]), last) << shown[i];
        last = std::stoi(m[2]);
    }
    EXPECT_EQ(phase, "putting in place");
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

// The main window over a stand-in for the store's switch, which tells what a switch would
// tell, in each phase, and can be held until the test lets it go on.
class FakeSwitchTest : public vantelo::testing::FormTest {
protected:
    using Options = vantelo::store::SwitchOptions;
    using Report = vantelo::store::SwitchReport;

    FakeSwitchTest() {
        folder("alpha");
        main.setclock([this] { return now.load(); });
        main.setswitch([this](vantelo::platform::Platform&, const std::string& folder,
                              vantelo::store::Direction, bool, const vantelo::store::MessageSink&,
                              const Options& options) {
            EXPECT_EQ(folder, "alpha");
            return run(options);
        });
        main.FormActivate();
        pick("alpha");
    }

    // The phases and their totals, each counted from 0; between the decision and the
    // preparing, `held` (when given) keeps the switch until opened, and a stop asked for
    // meanwhile ends it there, as the store's switch does.
    Report run(const Options& options) {
        Report report;
        stopseen.push_back(options.stop && options.stop->load());
        for (const auto& [phase, total] : phases) {
            if (phase == Phase::preparing && held) {
                held->wait(60);
                if (options.stop && options.stop->load()) {
                    stopseen.back() = true;
                    report.stopped = true;
                    return report;
                }
            }
            for (std::size_t done = 0; done <= total; ++done) {
                now = now + 0.3;
                options.progress(phase, done, total);
            }
        }
        ++committed;
        return report;
    }

    std::atomic<double> now = 0;
    std::vector<std::pair<Phase, std::size_t>> phases{
        {Phase::deciding, 4}, {Phase::preparing, 2}, {Phase::committing, 2}};
    std::unique_ptr<Gate> held;
    std::vector<bool> stopseen;  // each switch: whether it saw the stop set
    std::atomic<int> committed = 0;
};

// The caption tells every phase with its count, from the decision on, the taskbar's counts
// beside it; both go at the end.
TEST_F(FakeSwitchTest, ProgressTellsEveryPhaseFromTheDecision) {
    main.turnonClick();
    finish();
    const Names expected{"deciding 1 of 4 names",
                         "deciding 2 of 4 names",
                         "deciding 3 of 4 names",
                         "deciding 4 of 4 names",
                         "preparing 0 of 2 names",
                         "preparing 1 of 2 names",
                         "preparing 2 of 2 names",
                         "putting in place 0 of 2 names",
                         "putting in place 1 of 2 names",
                         "putting in place 2 of 2 names",
                         ""};
    EXPECT_EQ(mainview.progresslog, expected);
    using Count = std::pair<std::size_t, std::size_t>;
    const std::vector<Count> meter{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {0, 2}, {1, 2},
                                   {2, 2}, {0, 2}, {1, 2}, {2, 2}, {0, 0}};
    EXPECT_EQ(mainview.meterlog, meter);
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(stopseen, std::vector<bool>{false});
}

// Closing during a switch asks once whether to stop and put everything back: Yes stops it
// (it undoes itself) and No lets it finish; the window closes when it has returned, either
// way, and the next switch starts without the stop.
TEST_F(FakeSwitchTest, ClosingAsksWhetherToStop) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "Yes: stop" : "No: finish");
        held = std::make_unique<Gate>();
        boxes.clear();
        boxes.answer = stop;
        const int closes = mainview.closes, committedbefore = committed;
        main.turnonClick();
        EXPECT_FALSE(main.FormCloseQuery());
        EXPECT_EQ(boxes.questions(),
                  Names{"A switch is under way. Stop it and put the game folder back as it was "
                        "before?"});
        EXPECT_EQ(mainview.progresslog.back(),
                  stop ? "stopping, closing when done" : "closing when done");
        EXPECT_FALSE(main.FormCloseQuery());
        EXPECT_EQ(boxes.questions().size(), 1u);
        EXPECT_EQ(mainview.closes, closes);
        held->open();
        finish();
        EXPECT_EQ(mainview.closes, closes + 1);
        EXPECT_EQ(committed, committedbefore + (stop ? 0 : 1));
        EXPECT_EQ(stopseen.back(), stop);
        EXPECT_EQ(mainview.progresslog.back(), "");
        EXPECT_EQ(mainview.busydepth, 0);
    }
    held.reset();
    main.turnonClick();
    finish();
    EXPECT_EQ(stopseen, (std::vector<bool>{true, false, false}));
}

// A switch that ends while the question is open leaves nothing to wait for: the window
// closes at once. Work that is no switch (the editor's list) is waited for without a question.
TEST_F(FakeSwitchTest, NothingToStop) {
    held = std::make_unique<Gate>();
    boxes.answer = true;
    boxes.whileopen = [&](const vantelo::testing::Recorder::Box&) {
        held->open();
        finish();
    };
    main.turnonClick();
    EXPECT_TRUE(main.FormCloseQuery());
    EXPECT_EQ(boxes.questions().size(), 1u);
    EXPECT_EQ(mainview.closes, 0);
    EXPECT_EQ(committed, 1);

    boxes.clear();
    boxes.whileopen = nullptr;
    main.mkpflistClick(editor);
    EXPECT_FALSE(main.FormCloseQuery());
    EXPECT_TRUE(boxes.boxes().empty());
    finish();
    EXPECT_EQ(mainview.closes, 1);
}

}  // namespace
