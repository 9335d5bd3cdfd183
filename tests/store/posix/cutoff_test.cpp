// A switch cut off by a real death at each boundary of its phases, and inside a large copy:
// the next run puts every name back as it was, bytes and time, or finishes a switch whose
// marker's step was done; and says so.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "store/settle.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;
using store::Phase;
using State = std::map<std::string, std::string>;

const char* const listed[] = {"sky.cfg", "new.dat", "sub/deep.dat", "sub/fresh.dat", "big.bin"};

// Where the child dies: at the nth time a write of `name` reaches `step`, or when the
// progress of `phase` reaches `done`.
struct Point {
    const char* what;
    platform::Step step;
    const char* name;  // "" to die by the progress instead
    int nth;
    Phase phase;
    std::size_t done;
    bool finished;  // the next run finishes the switch rather than putting it back
};

using S = platform::Step;
const Point onpoints[] = {
    // The kernel ends the child once a file it writes passes 1 MiB (see killedat).
    {"inside a large copy", S::filling, "", 0, Phase::deciding, 99, false},
    {"journal of the preparing written", S::placed, ".mypatch.journal", 1, Phase::deciding, 0,
     false},
    {"half the names prepared", S::placed, "", 0, Phase::preparing, 3, false},
    {"every name prepared", S::placed, ".mypatch.journal", 2, Phase::deciding, 0, false},
    {"half the names in place", S::placed, "", 0, Phase::committing, 3, false},
    {"before the marker", S::placing, "mypatch.act", 1, Phase::deciding, 0, false},
    {"the marker in place", S::placed, "mypatch.act", 1, Phase::deciding, 0, false},
    {"the marker's step recorded", S::placed, ".mypatch.journal", 3, Phase::deciding, 0, true},
};
const Point offpoints[] = {
    {"journal of the preparing written", S::placed, ".mypatch.journal", 1, Phase::deciding, 0,
     false},
    {"half the names moved aside", S::placed, "", 0, Phase::preparing, 2, false},
    {"every name moved aside", S::placed, ".mypatch.journal", 2, Phase::deciding, 0, false},
    {"half the kept files given back", S::placed, "", 0, Phase::committing, 1, false},
    {"the marker's step recorded", S::placed, ".mypatch.journal", 3, Phase::deciding, 0, true},
};

class CutOffTest : public ::testing::Test, public GameFolder {
protected:
    void SetUp() override {
        targetfile("keep.dat", "the game's");
        targetfile("sky.cfg", "original sky");
        dir.folder("multi/sub");
        targetfile("sub/deep.dat", "original deep");
        patchfile("sky.cfg", "patched sky");
        patchfile("new.dat", "new");
        patchfile("sub/deep.dat", "patched deep");
        patchfile("sub/fresh.dat", "fresh");
        patchfile("big.bin", std::string(3 << 20, 'b'));
        list("sky.cfg\r\nnew.dat\r\nsub\\deep.dat\r\nsub\\fresh.dat\r\nbig.bin\r\n");
        // Distinct times, so that a name put back with another time shows.
        std::int64_t t = 1000000000;
        for (const char* n : {"keep.dat", "sky.cfg", "sub/deep.dat"})
            dir.stamp("multi/" + std::string(n), t += 100);
    }

    // Every file of the target folder but the patch folder's: bytes and time.
    State state() const {
        State out;
        const auto root = dir.path() / "multi";
        for (auto it = std::filesystem::recursive_directory_iterator(root);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            const std::string rel = std::filesystem::relative(it->path(), root).string();
            if (rel.rfind("mypatch/", 0) == 0 || rel == "mypatch" || it->is_directory()) continue;
            struct stat st;
            ::stat(it->path().c_str(), &st);
            out[rel] = dir.read("multi/" + rel) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
                       std::to_string(st.st_mtim.tv_nsec);
        }
        return out;
    }

    // The switch in a child process that dies at `at`; false where it ended first.
    bool killedat(Direction d, const Point& at) {
        pid_t child = fork();
        if (child == 0) {
            if (!*at.name && at.done == 99) {
                rlimit r{1 << 20, RLIM_INFINITY};
                setrlimit(RLIMIT_FSIZE, &r);
                std::signal(SIGXFSZ, SIG_DFL);
            }
            auto real = platform::makeplatform(0, nullptr);
            int seen = 0;
            if (*at.name)
                real->setstephook([&](S step, std::string_view target) -> platform::Status {
                    if (step == at.step && target.ends_with(at.name) &&
                        (target.size() == std::strlen(at.name) ||
                         std::string_view("\\/").find(
                             target[target.size() - std::strlen(at.name) - 1]) !=
                             std::string_view::npos) &&
                        ++seen == at.nth)
                        raise(SIGKILL);
                    return {};
                });
            store::SwitchOptions options;
            options.progress = [&](Phase phase, std::size_t done, std::size_t) {
                // At or past: copies prepared side by side are counted as they end.
                if (!*at.name && phase == at.phase && done >= at.done) raise(SIGKILL);
            };
            options.confirm = [](const std::string&) { return true; };
            try {
                store::switchpatch(
                    *real, patch(), d, true, [](const std::string&) {}, options);
            } catch (...) {
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) && (WTERMSIG(status) == SIGKILL || WTERMSIG(status) == SIGXFSZ);
    }

    std::vector<store::Settled> settle() { return store::settleheld(p, dir.str() + "multi/"); }

    // Nothing of the program's own is left: no journal, no temporary, no name moved aside.
    void expectclean() {
        EXPECT_FALSE(intarget(".mypatch.journal"));
        EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
        EXPECT_TRUE(temporaries(dir.path() / "multi/sub").empty());
    }
};

TEST_F(CutOffTest, ACutOffTurnOnIsPutBackOrFinished) {
    const State before = state();
    for (const Point& at : onpoints) {
        SCOPED_TRACE(at.what);
        ASSERT_TRUE(killedat(Direction::on, at)) << "the child was not killed there";
        const auto settled = settle();
        ASSERT_EQ(settled.size(), 1u);
        EXPECT_EQ(settled[0].patch, "mypatch");
        EXPECT_EQ(settled[0].finished, at.finished);
        const std::string told = store::settledmessage(settled[0]);
        if (at.finished) {
            EXPECT_EQ(told.rfind("Turning on mypatch was cut off after its marker's step; it was "
                                 "finished",
                                 0),
                      0u)
                << told;
            EXPECT_TRUE(intarget("mypatch.act"));
            for (const char* n : listed)
                EXPECT_EQ(dir.read("multi/" + std::string(n)),
                          dir.read("multi/mypatch/" + std::string(n)))
                    << n;
            EXPECT_EQ(state().at("keep.dat"), before.at("keep.dat"));
            expectclean();
            // Back to the start for the next point: off, and the replaced files again.
            run(Direction::off);
            SetUp();
        } else {
            EXPECT_NE(told.find("the game folder is as it was before it"), std::string::npos)
                << told;
            EXPECT_EQ(state(), before);
            expectclean();
        }
        EXPECT_EQ(state(), before);
        // Settled once: the next run finds nothing to settle.
        EXPECT_TRUE(settle().empty());
    }
}

TEST_F(CutOffTest, ACutOffTurnOffIsPutBackOrFinished) {
    for (const Point& at : offpoints) {
        SCOPED_TRACE(at.what);
        const State start = state();
        run(Direction::on);
        const State on = state();
        ASSERT_TRUE(killedat(Direction::off, at)) << "the child was not killed there";
        const auto settled = settle();
        ASSERT_EQ(settled.size(), 1u);
        EXPECT_EQ(settled[0].finished, at.finished);
        if (at.finished) {
            // The patch's new names gone, the files its Turn ON replaced given back, each
            // with its bytes and time.
            EXPECT_EQ(state(), start);
            SetUp();
        } else {
            EXPECT_EQ(state(), on);
            run(Direction::off);
            SetUp();
        }
        expectclean();
    }
}

// The next switch, status alike, settles before it decides; a settle that is itself cut
// off is settled again.
TEST_F(CutOffTest, TheNextSwitchSettlesFirstAndACutOffSettleIsSettledAgain) {
    const State before = state();
    ASSERT_TRUE(killedat(Direction::on, onpoints[4]));  // half the names in place
    // The settle dies at its second move back.
    pid_t child = fork();
    if (child == 0) {
        auto real = platform::makeplatform(0, nullptr);
        FaultyPlatform dying(*real);
        int moves = 0;
        dying.fail(Op::movefile, 0, 1, -1, [&](const std::string&) {
            if (++moves == 2) raise(SIGKILL);
            return false;
        });
        store::settleheld(dying, dir.str() + "multi/");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_NE(state(), before);
    // Turning on another patch settles it first, and tells it.
    dir.file("multi/other/o.dat", "o");
    auto report = run(Direction::on, true, dir.str() + "multi/other");
    ASSERT_EQ(report.settled.size(), 1u);
    EXPECT_FALSE(report.settled[0].finished);
    ASSERT_FALSE(shown.texts.empty());
    EXPECT_EQ(shown.texts[0].rfind("Turning on mypatch was cut off while committing", 0), 0u)
        << shown.texts[0];
    State now = state();
    now.erase("o.dat");
    now.erase("other/o.dat");
    now.erase("other.act");
    EXPECT_EQ(now, before);
    expectclean();
}

// A file the game writes by name while Turn OFF runs is never lost: written before the
// name is moved aside it is found changed and goes back, written after it is a new file.
TEST_F(CutOffTest, TurnOffWhileEveryFileIsRewrittenLosesNoEdit) {
    constexpr int n = 300;
    (void)turnoffwhilesaving(n, Phase::preparing, [this](int i) {
        std::ofstream out(dir.path() / "multi" / ("e" + std::to_string(i) + ".dat"),
                          std::ios::binary | std::ios::trunc);
        out << "edited by the game";
    });
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(dir.read("multi/e" + std::to_string(i) + ".dat"), "edited by the game") << i;
    expectclean();
}

}  // namespace
}  // namespace vantelo::testing
