// Switching with real processes on Windows: a run killed at chosen steps of its copies, and
// two runs into one folder at once. The runs are switchchild processes, stopped where a
// test wants them by events the test controls, so that every kill lands where it is meant.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

std::string childpath() {
    char own[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, own, MAX_PATH);
    std::string path(own, length);
    return path.substr(0, path.find_last_of("\\/") + 1) + "switchchild.exe";
}

// One switchchild run and the events it is driven by.
class Child {
public:
    Child(const std::string& patch, const char* direction, const char* step, const char* name) {
        static int made = 0;
        const std::string base = "vantelo-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                 std::to_string(++made) + "-";
        stopped_ = CreateEventA(nullptr, TRUE, FALSE, (base + "stopped").c_str());
        resume_ = CreateEventA(nullptr, TRUE, FALSE, (base + "resume").c_str());
        waiting_ = CreateEventA(nullptr, TRUE, FALSE, (base + "waiting").c_str());
        std::string line = "\"" + childpath() + "\" \"" + patch + "\" " + direction + " " + step +
                           " " + name + " " + base + "stopped " + base + "resume " + base +
                           "waiting";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &si, &pi_);
        EXPECT_TRUE(started_) << line;
    }
    ~Child() {
        if (started_) {
            TerminateProcess(pi_.hProcess, 1);
            WaitForSingleObject(pi_.hProcess, INFINITE);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
        for (HANDLE h : {stopped_, resume_, waiting_}) CloseHandle(h);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    DWORD pid() const { return pi_.dwProcessId; }
    // True when the run has reached its step; false when it ended first. The bound only
    // keeps a broken run from hanging the suite.
    bool stopped() { return reached(stopped_); }
    // True when the run has told that it waits for the folder; false when it ended first.
    bool waiting() { return reached(waiting_); }
    void resume() { SetEvent(resume_); }
    void kill() {
        TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, INFINITE);
    }
    // The exit status once the run has ended.
    DWORD finish() {
        WaitForSingleObject(pi_.hProcess, 120000);
        DWORD code = 99;
        GetExitCodeProcess(pi_.hProcess, &code);
        return code;
    }

private:
    bool reached(HANDLE event) {
        if (!started_) return false;
        HANDLE both[2] = {event, pi_.hProcess};
        return WaitForMultipleObjects(2, both, FALSE, 120000) == WAIT_OBJECT_0;
    }

    PROCESS_INFORMATION pi_{};
    bool started_ = false;
    HANDLE stopped_, resume_, waiting_;
};

class WindowsProcessTest : public ::testing::Test, public GameFolder {
protected:
    // Four large names in a fixed order: two replace old files, two are new. Large enough
    // that a copy stops half-way through (the copy moves a MiB at a time).
    void fourlargenames() {
        for (const char* n : {"a.bin", "b.bin", "c.bin", "d.bin"})
            patchfile(n, std::string(3 << 20, n[0]));
        targetfile("a.bin", "old a");
        targetfile("c.bin", "old c");
        list("a.bin\r\nb.bin\r\nc.bin\r\nd.bin\r\n");
    }
    std::string state(const std::string& name) {
        if (!intarget(name)) return "absent";
        std::string bytes = dir.read("multi/" + name);
        if (bytes == "old " + name.substr(0, 1)) return "old";
        return bytes == std::string(3 << 20, name[0]) ? "new" : "torn";
    }
};

// Killed at each boundary of both phases, and inside a large copy: the next switch into the
// folder puts every name back, bytes and time, or finishes a switch whose marker's step was
// done, and sweeps what the dead run left.
TEST_F(WindowsProcessTest, AKilledSwitchIsPutBackOrFinishedByTheNextRun) {
    struct Point {
        const char* direction;
        const char* step;
        const char* name;
        bool finished;
    } points[] = {
        {"on", "filling", "a.bin", false},               // inside the first copy
        {"on", "closing", "d.bin", false},               // the last copy prepared
        {"on", "placed", ".mypatch.journal#2", false},   // every name prepared, commit next
        {"on", "placing", "mypatch.act", false},         // every name in place, marker next
        {"on", "placed", "mypatch.act", false},          // the marker's step not yet recorded
        {"on", "placed", ".mypatch.journal#3", true},    // recorded: finished
        {"off", "placed", ".mypatch.journal#2", false},  // every name moved aside
        {"off", "placed", ".mypatch.journal#3", true},   // the marker moved aside too
    };
    for (const Point& at : points) {
        SCOPED_TRACE(std::string(at.direction) + " " + at.step + " " + at.name);
        std::filesystem::remove_all(dir.path() / "multi");
        fourlargenames();
        dir.stamp("multi/a.bin", 1000000000);
        dir.stamp("multi/c.bin", 1000000100);
        const bool off = std::string(at.direction) == "off";
        if (off) run(Direction::on);
        Child child(patch(), at.direction, at.step, at.name);
        ASSERT_TRUE(child.stopped());
        child.kill();
        // The next switch into the folder settles it first, and tells it.
        shown.texts.clear();
        dir.file("multi/other/e.dat", "other");
        auto report = run(Direction::on, true, dir.str() + "multi/other");
        ASSERT_EQ(report.settled.size(), 1u);
        EXPECT_EQ(report.settled[0].finished, at.finished);
        ASSERT_FALSE(shown.texts.empty());
        EXPECT_EQ(shown.texts[0].rfind(
                      std::string(off ? "Turning off" : "Turning on") + " mypatch was cut off", 0),
                  0u)
            << shown.texts[0];
        const bool on = off != at.finished;  // the patch's copies are there
        // What Turn ON replaced is back once the patch is off, whichever way.
        EXPECT_EQ(state("a.bin"), on ? "new" : "old");
        EXPECT_EQ(state("b.bin"), on ? "new" : "absent");
        EXPECT_EQ(state("c.bin"), on ? "new" : "old");
        EXPECT_EQ(state("d.bin"), on ? "new" : "absent");
        EXPECT_EQ(intarget("mypatch.act"), on);
        if (!on) {
            EXPECT_EQ(dir.stampof("multi/a.bin"), 1000000000);
            EXPECT_EQ(dir.stampof("multi/c.bin"), 1000000100);
        }
        EXPECT_FALSE(intarget(".mypatch.journal"));
        EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
    }
}

TEST_F(WindowsProcessTest, ALiveRunsTemporaryIsNeverSwept) {
    fourlargenames();
    dir.file("multi/other/e.dat", "other");
    // Stopped with its temporary complete, about to be closed.
    Child child(patch(), "on", "closing", "a.bin");
    ASSERT_TRUE(child.stopped());
    // Other copies may be prepared beside it meanwhile; none is put in place before all are.
    auto live = temporaries(dir.path() / "multi");
    ASSERT_FALSE(live.empty());
    platform::makeplatform(0, nullptr)->sweepfolder(dir.str() + "multi");
    const auto after = temporaries(dir.path() / "multi");
    EXPECT_TRUE(std::includes(after.begin(), after.end(), live.begin(), live.end()));
    // Let go, the run finishes and takes its temporary into place.
    child.resume();
    EXPECT_EQ(child.finish(), 0u);
    EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
    for (const char* n : {"a.bin", "b.bin", "c.bin", "d.bin"}) EXPECT_EQ(state(n), "new") << n;
}

// Two patches writing the same names: while the first run holds the folder, the second
// waits and tells so; the folder ends with the second's bytes in every name.
TEST_F(WindowsProcessTest, TwoRunsIntoOneFolderTakeTurnsInEitherOrder) {
    const int names = 6;
    for (const char* who : {"patcha", "patchb"}) {
        std::string list;
        for (int i = 0; i < names; ++i) {
            std::string n = "f" + std::to_string(i) + ".dat";
            dir.file(std::string("multi/") + who + "/" + n, std::string(1000, who[5]));
            list += n + "\r\n";
        }
        dir.file(std::string("multi/") + who + "/patchfilelist.txt", list);
    }
    // The folder spelled otherwise by the second run: it is the same folder all the same.
    std::string upper = dir.str();
    upper += "MULTI\\";
    const std::string spelled[2] = {dir.str() + "multi\\patcha", upper + "PATCHB"};
    for (int first : {0, 1}) {
        SCOPED_TRACE(first == 0 ? "a, then b" : "b, then a");
        const int second = 1 - first;
        Child one(spelled[first], "on", "closing", "f1.dat");
        ASSERT_TRUE(one.stopped());
        Child two(spelled[second], "on", "none", "-");
        EXPECT_TRUE(two.waiting()) << "the second run did not wait";
        one.resume();
        EXPECT_EQ(one.finish(), 0u);
        EXPECT_EQ(two.finish(), 0u);
        // Whose bytes each name holds, one letter a name.
        std::string whose;
        for (int i = 0; i < names; ++i) {
            std::string bytes = dir.read("multi/f" + std::to_string(i) + ".dat");
            whose += bytes == std::string(1000, 'a')   ? 'a'
                     : bytes == std::string(1000, 'b') ? 'b'
                                                       : '?';
        }
        EXPECT_EQ(whose, std::string(names, second == 0 ? 'a' : 'b'));
    }
}

}  // namespace
}  // namespace vantelo::testing
