// Switching with real processes: one killed half-way through a copy, two at once.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "platform/posix/temporaries.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

class ProcessTest : public ::testing::Test, public GameFolder {
protected:
    // Turns the patch on in a child that the kernel kills (SIGXFSZ) once a file it writes
    // passes 1 MiB: a real death half-way through a copy. Returns the child's id. `named`:
    // with descriptors so few that the copies are made as named temporaries, as on a file
    // system that has no files without a name.
    pid_t killedswitch(bool named = true) {
        pid_t child = fork();
        if (child == 0) {
            rlimit r{1 << 20, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &r);
            if (named) {
                rlimit few{128, 128};
                setrlimit(RLIMIT_NOFILE, &few);
            }
            std::signal(SIGXFSZ, SIG_DFL);
            auto real = platform::makeplatform(0, nullptr);
            store::switchpatch(*real, patch(), Direction::on, true, [](const std::string&) {});
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        return child;
    }
};

TEST_F(ProcessTest, AKilledCopyLeavesOldBytesOrNothingUnderTheRealName) {
    const std::string big(4 << 20, 'n');
    patchfile("new.bin", big);
    list("new.bin\r\n");
    // Made without a name, the copy leaves nothing at all.
    killedswitch(false);
    EXPECT_FALSE(intarget("new.bin"));
    EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
    ASSERT_EQ(store::settleheld(p, dir.str() + "multi/").size(), 1u);
    pid_t first = killedswitch();
    EXPECT_FALSE(intarget("new.bin"));  // not cut short under its name: not there at all
    auto left = temporaries(dir.path() / "multi");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(platform::posix::temporaryowner(left[0]).pid, first) << left[0];
    ASSERT_EQ(store::settleheld(p, dir.str() + "multi/").size(), 1u);
    EXPECT_TRUE(temporaries(dir.path() / "multi").empty());

    targetfile("old.bin", "old bytes");
    patchfile("old.bin", big);
    list("old.bin\r\n");
    killedswitch(false);
    EXPECT_EQ(dir.read("multi/old.bin"), "old bytes");
    EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
    ASSERT_EQ(store::settleheld(p, dir.str() + "multi/").size(), 1u);
    pid_t dead = killedswitch();
    EXPECT_EQ(dir.read("multi/old.bin"), "old bytes");
    left = temporaries(dir.path() / "multi");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(platform::posix::temporaryowner(left[0]).pid, dead) << left[0];
}

TEST_F(ProcessTest, TheNextSwitchSweepsOnlyTemporariesOfDeadRuns) {
    patchfile("old.bin", std::string(2 << 20, 'n'));
    targetfile("old.bin", "old bytes");
    list("old.bin\r\n");
    killedswitch();
    auto fromdead = temporaries(dir.path() / "multi");
    ASSERT_EQ(fromdead.size(), 1u);
    // A live run's temporary, and names that only look like ours, stay.
    const std::string live = platform::posix::temporaryname();
    const platform::posix::Run gone = platform::posix::temporaryowner(fromdead[0]);
    const std::string deadfolder = ".vantelo-tmp-" + std::to_string(gone.pid) + "." +
                                   std::to_string(gone.start) + "-folder123456";
    for (const std::string& keep : {live, std::string(".vantelo-tmp-x-1"),
                                    std::string(".vantelo-1234"), std::string("vantelo-tmp-1-a")})
        targetfile(keep, "keep");
    dir.folder("multi/" + deadfolder);

    dir.file("multi/other/a.dat");
    run(Direction::on, true, dir.str() + "multi/other");
    EXPECT_FALSE(intarget(fromdead[0]));
    for (const char* keep : {".vantelo-tmp-x-1", ".vantelo-1234", "vantelo-tmp-1-a"})
        EXPECT_TRUE(intarget(keep)) << keep;
    EXPECT_TRUE(intarget(live));
    EXPECT_TRUE(intarget(deadfolder));
}

// A killed copy into a subfolder leaves its temporary there: the next switch that writes
// into that subfolder takes it.
TEST_F(ProcessTest, TheNextSwitchSweepsTheSubfoldersItWritesInto) {
    dir.folder("multi/sub");
    patchfile("sub/old.bin", std::string(2 << 20, 'n'));
    dir.file("multi/sub/old.bin", "old bytes");
    list("sub/old.bin\r\n");
    killedswitch();
    auto fromdead = temporaries(dir.path() / "multi/sub");
    ASSERT_EQ(fromdead.size(), 1u);
    list("sub\\other.dat\r\n");
    patchfile("sub/other.dat", "x");
    run(Direction::on);
    EXPECT_TRUE(temporaries(dir.path() / "multi/sub").empty());
    EXPECT_EQ(dir.read("multi/sub/other.dat"), "x");
}

// An older version killed in a Turn ON left no journal, only its record that the Turn ON
// began: the next switch into the folder tells it, and it goes once the patch is switched
// again.
TEST_F(ProcessTest, AnOlderVersionsCutOffTurnOnIsToldByTheNextSwitch) {
    patchfile("a.dat", "a");
    list("a.dat\r\n");
    targetfile("a.dat", "a");
    targetfile(".mypatch.turning-on", "turning on " + patch() + "\r\n");
    EXPECT_EQ(store::interruptedpatches(p, dir.str() + "multi/"),
              (std::vector<std::string>{"mypatch"}));

    dir.file("multi/other/b.dat", "b");
    auto report = run(Direction::on, true, dir.str() + "multi/other");
    EXPECT_EQ(report.interrupted, (std::vector<std::string>{"mypatch"}));
    EXPECT_EQ(shown.texts,
              (std::vector<std::string>{
                  "Turn ON of mypatch was interrupted before it ended: some of its files may be "
                  "in place and it has no marker. Turn mypatch on again, or off."}));

    // Not on, yet partly there: off takes it without asking, and the record goes.
    report = run(Direction::off);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(intarget("a.dat"));
    EXPECT_TRUE(store::interruptedpatches(p, dir.str() + "multi/").empty());
}

// Where the descriptors run short, the copies past them are named temporaries: a switch
// that makes both kinds puts every copy in place, the replaced ones in their spellings,
// and leaves no temporary.
TEST_F(ProcessTest, CopiesMadeWithAndWithoutNamesAllTakeTheirNames) {
    std::string names;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "f" + std::to_string(i) + ".dat";
        patchfile(name, "new " + std::to_string(i));
        if (i % 3 == 0) targetfile("F" + std::to_string(i) + ".DAT", "old");
        names += name + "\r\n";
    }
    list(names);
    pid_t child = fork();
    if (child == 0) {
        rlimit few{400, 400};  // room for about 200 held open
        setrlimit(RLIMIT_NOFILE, &few);
        auto real = platform::makeplatform(0, nullptr);
        auto report =
            store::switchpatch(*real, patch(), Direction::on, true, [](const std::string&) {});
        _exit(report.fails.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        const std::string name = i % 3 == 0 ? "F" + n + ".DAT" : "f" + n + ".dat";
        EXPECT_EQ(dir.read("multi/" + name), "new " + n) << name;
        if (i % 3 == 0) EXPECT_FALSE(intarget("f" + n + ".dat")) << n;
    }
    EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
}

TEST_F(ProcessTest, ASecondSwitchIntoTheFolderWaitsForTheFirst) {
    patchfile("a.dat");
    dir.file("multi/other/A.DAT", "other");
    int pipefd[2], go[2];
    ASSERT_EQ(pipe(pipefd), 0);
    ASSERT_EQ(pipe(go), 0);
    // The child is made before the folder is held: a lock it inherited would be its own.
    pid_t child = fork();
    if (child == 0) {
        close(pipefd[0]);
        close(go[1]);
        char start = 0;
        if (read(go[0], &start, 1) != 1) _exit(3);
        auto real = platform::makeplatform(0, nullptr);
        store::SwitchOptions options;
        options.waiting = [&] { (void)!write(pipefd[1], "w", 1); };
        store::switchpatch(
            *real, dir.str() + "multi/other", Direction::on, true, [](const std::string&) {},
            options);
        (void)!write(pipefd[1], "d", 1);
        _exit(0);
    }
    close(go[0]);
    auto hold = p.holdfolder(patch() + "\\..\\", {});
    ASSERT_TRUE(hold);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    close(pipefd[1]);
    char c = 0;
    ASSERT_EQ(read(pipefd[0], &c, 1), 1);
    EXPECT_EQ(c, 'w');  // it waited a second and said so, having touched nothing
    EXPECT_FALSE(intarget("A.DAT"));
    EXPECT_FALSE(intarget("other.act"));
    // Meanwhile this run switches as it likes; the other comes wholly after it.
    ASSERT_TRUE(p.copyfile(dir.str() + "multi/mypatch/a.dat", dir.str() + "multi/a.dat").ok());
    hold.reset();
    ASSERT_EQ(read(pipefd[0], &c, 1), 1);
    EXPECT_EQ(c, 'd');
    close(pipefd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dir.read("multi/a.dat"), "other");  // replaced, in its first spelling
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "multi"))
        if (e.is_regular_file() && !e.path().filename().string().starts_with(".vantelo-kept-"))
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // The copy this run made is kept, as what the other patch's Turn ON replaced.
    EXPECT_EQ(names, (std::vector<std::string>{".vantelo-kept", "a.dat", "other.act"}));
}

}  // namespace
}  // namespace vantelo::testing
