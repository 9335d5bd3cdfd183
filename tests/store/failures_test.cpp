// Failures are named with their reason; the marker never lies about a patch.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;
namespace fs = std::filesystem;

// Takes away the write permission alone and leaves reading as it was. On Linux this does not stop
// a file from being deleted, as that depends on its folder, so the read-only failures expected
// there need a check of the switch's own.
void readonly(const TempDir& d, const std::string& rel) {
    fs::permissions(d.path() / rel,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// The setup runs on a folder whose patch already holds a.dat, and line is the text expected below
// the summary's heading.
struct Row {
    const char* what;
    Direction direction;
    std::function<void(GameFolder&)> setup;
    std::string line;  // the summary's line
};

TEST(SwitchFailures, EachLineSaysWhy) {
    const Row rows[] = {
        {"read-only target", Direction::on,
         [](GameFolder& g) {
             g.targetfile("a.dat");
             readonly(g.dir, "multi/a.dat");
         },
         "a.dat (read-only)"},
        {"target folder missing", Direction::on,
         [](GameFolder& g) {
             // The list names only the file in sub, so the a.dat that each row starts with plays
             // no part. No multi/sub is made, and the switch is expected to report that and not
             // create it.
             g.patchfile("sub/a.dat");
             g.list("sub\\a.dat\r\n");
         },
         "sub\\a.dat (target folder missing)"},
        {"disk full", Direction::on, [](GameFolder& g) { g.p.fail(Op::copyfile, 112); },
         "a.dat (disk full)"},
        {"in use", Direction::on, [](GameFolder& g) { g.p.fail(Op::copyfile, 32); },
         "a.dat (in use)"},
        {"a folder where the target would be", Direction::on,
         [](GameFolder& g) { g.dir.folder("multi/a.dat"); }, "a.dat (not a file: folder)"},
        {"read-only copy", Direction::off,
         [](GameFolder& g) {
             // There has to be a copy before turning it off can fail, so the off rows switch on
             // first.
             g.run(Direction::on);
             readonly(g.dir, "multi/a.dat");
         },
         "a.dat (read-only)"},
        {"in use, off", Direction::off,
         [](GameFolder& g) {
             g.run(Direction::on);
             g.p.fail(Op::deletefile, 32, 1, 1);
         },
         "a.dat (in use)"},
#ifndef _WIN32
        {"hidden target", Direction::on,
         [](GameFolder& g) {
             g.patchfile(".a.dat");
             g.targetfile(".a.dat");
             g.list(".a.dat\r\n");
         },
         ".a.dat (hidden)"},
        {"a link where the target would be", Direction::on,
         [](GameFolder& g) {
             g.targetfile("real.dat");
             ::symlink("real.dat", (g.dir.str() + "multi/a.dat").c_str());
         },
         "a.dat (not a file: link)"},
        {"a FIFO in the patch folder", Direction::on,
         [](GameFolder& g) {
             // The ordinary file has to go first, as mkfifo fails on a name that exists.
             fs::remove(g.dir.path() / "multi/mypatch/a.dat");
             ::mkfifo((g.dir.str() + "multi/mypatch/a.dat").c_str(), 0644);
         },
         "a.dat (not a file: device)"},
#endif
    };
    for (const auto& r : rows) {
        GameFolder g;
        g.patchfile("a.dat");
        r.setup(g);
        // Drops whatever a setup's own switch may have shown, so that only the run under test is
        // compared.
        g.shown.texts.clear();
        auto report = g.run(r.direction);
        std::string head = r.direction == Direction::on ? "Some files could not be copied:\n"
                                                        : "Some files could not be deleted:\n";
        // Compares the whole collection, so a second message fails the row just as a wrong line
        // does.
        EXPECT_EQ(g.shown.texts, (std::vector<std::string>{head + r.line})) << r.what;
        EXPECT_EQ(report.fails.size(), 1u) << r.what;
    }
}

TEST(SwitchFailures, AMarkerThatCannotBeDeletedIsReported) {
    GameFolder g;
    g.patchfile("a.dat");
    g.run(Direction::on);
    // Only possible after turning on, which creates the marker.
    readonly(g.dir, "multi/mypatch.act");
    auto report = g.run(Direction::off);
    EXPECT_EQ(report.fails, (std::vector<std::string>{"mypatch.act"}));
    EXPECT_EQ(g.shown.texts, (std::vector<std::string>{
                                 "Some files could not be deleted:\nmypatch.act (read-only)"}));
    // A marker that cannot be deleted does not keep the patch's files in place.
    EXPECT_FALSE(g.intarget("a.dat"));
}

TEST(SwitchFailures, AReadOnlyPatchCanBeTurnedOffAndOnAgain) {
    GameFolder g;
    g.patchfile("a.dat", "from the disc");
    // Only the source is read-only. If its copy counted as read-only too, turning off would fail
    // as in the "read-only copy" row above.
    readonly(g.dir, "multi/mypatch/a.dat");
    // The second round shows that turning off leaves nothing behind that would hinder the next
    // turn on.
    for (int round = 0; round < 2; ++round) {
        auto on = g.run(Direction::on);
        EXPECT_TRUE(on.fails.empty()) << round;
        EXPECT_EQ(g.dir.read("multi/a.dat"), "from the disc");
        auto off = g.run(Direction::off);
        EXPECT_TRUE(off.fails.empty()) << round;
        EXPECT_TRUE(off.changed.empty()) << round;
        EXPECT_FALSE(g.intarget("a.dat")) << round;
    }
    EXPECT_TRUE(g.shown.texts.empty());
}

#ifndef _WIN32
// While alive, any write into a file fails with EFBIG, as a full disk would.
class NothingFits {
public:
    // Going over the limit raises SIGXFSZ, which ends the process by default; once it is ignored,
    // the write fails with an error instead. Only the soft limit drops to 0, because a process
    // without privileges could not raise a lowered hard limit again.
    NothingFits() {
        getrlimit(RLIMIT_FSIZE, &old_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        r.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    // The limit goes back before the handler, so at no moment can a write meet the limit with the
    // default handler in force.
    ~NothingFits() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit old_{};
    void (*signal_)(int);
};

TEST(SwitchFailures, AMarkerWriteThatFailsLeavesNoMarker) {
    GameFolder g;
    g.patchfile("a.dat");
    g.run(Direction::on);  // the copy first: nothing of it may be cut short
    // With the marker gone, the second run has to write it again.
    fs::remove(g.dir.path() / "multi/mypatch.act");
    {
        // The limit covers the whole process, including test output sent to a file, so it is kept
        // to this one call.
        NothingFits full;
        // A failed marker write leaves the switch as an exception and not as an entry in the
        // report's fails.
        EXPECT_THROW(g.run(Direction::on), platform::InOutError);
    }
    EXPECT_FALSE(g.intarget("mypatch.act"));
    // The copy made by the first run is still whole after the failed one.
    EXPECT_EQ(g.dir.read("multi/a.dat"), "new");
}
#endif

}  // namespace
}  // namespace vantelo::testing
