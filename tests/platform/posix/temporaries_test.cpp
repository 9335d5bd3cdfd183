// The temporaries' names and their sweep: a name carries its run's process and start, and
// only names of exactly that shape whose run is gone are taken.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/posix/temporaries.h"
#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

using platform::posix::processstart;
using Owner = platform::posix::Run;
using platform::posix::temporaryname;
using platform::posix::temporaryowner;

std::string nameof(const Owner& run) {
    return ".vantelo-tmp-" + std::to_string(run.pid) + "." + std::to_string(run.start) +
           "-abcdefghij12";
}

// A child that has ended and been reaped: its id names no process now.
Owner endedchild() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    std::uint64_t start = processstart(child);
    int status = 0;
    waitpid(child, &status, 0);
    return {static_cast<long>(child), start};
}

TEST(Temporaries, ANameCarriesItsRunAndOnlyOursAreRead) {
    const Owner own = temporaryowner(temporaryname());
    EXPECT_EQ(own.pid, static_cast<long>(getpid()));
    EXPECT_NE(own.start, 0u);
    EXPECT_EQ(own.start, processstart(getpid()));
    EXPECT_NE(temporaryname(), temporaryname());
    const Owner parsed = temporaryowner(".vantelo-tmp-12.345-abcdefghij12");
    EXPECT_EQ(parsed.pid, 12);
    EXPECT_EQ(parsed.start, 345u);

    const std::string tail = "-abcdefghij12";
    for (const std::string& other : std::vector<std::string>{
             std::string(), std::string(".vantelo-tmp-"), ".vantelo-tmp-12" + tail,
             ".vantelo-tmp-12.345", ".vantelo-tmp-12.345-", ".vantelo-tmp-x.345" + tail,
             ".vantelo-tmp-0.345" + tail, ".vantelo-tmp-012.345" + tail,
             ".vantelo-tmp-12.0345" + tail, ".vantelo-tmp-12.34x5" + tail,
             ".vantelo-tmp-12." + tail, ".vantelo-tmp-.345" + tail, "vantelo-tmp-12.345" + tail,
             ".vantelo-12.345" + tail, ".vantelo-tmp-99999999999.345" + tail,
             ".vantelo-tmp-12.345-abcdefghij1", ".vantelo-tmp-12.345-abcdefghij12x",
             ".vantelo-tmp-12.345-abcdefghiJ12",
             // A player's files that only begin like one, the Windows build's shape (a process
             // this system cannot ask after), and the switch's other names.
             ".vantelo-tmp-999999-notes.txt", ".vantelo-tmp-999999-0-notes.txt",
             ".vantelo-tmp-12-01d9a1b2c3d4e5f6" + tail, ".vantelo-tmp-12" + tail + tail,
             ".vantelo-aside-12.345" + tail})
        EXPECT_EQ(temporaryowner(other).pid, 0) << other;
}

TEST(Temporaries, AProcessStartIsItsOwn) {
    const Owner ended = endedchild();
    EXPECT_GE(ended.start, processstart(getpid()));
    EXPECT_EQ(processstart(ended.pid), 0u);
    EXPECT_TRUE(platform::posix::running({static_cast<long>(getpid()), processstart(getpid())}));
    EXPECT_FALSE(
        platform::posix::running({static_cast<long>(getpid()), processstart(getpid()) + 1}));
    EXPECT_FALSE(platform::posix::running(ended));
}

TEST(Temporaries, TheSweepTakesOnlyDeadRunsPlainFiles) {
    TempDir d;
    const Owner ended = endedchild();
    const Owner own = temporaryowner(temporaryname());
    const std::string mine = temporaryname();
    // Our own id with another start: a run that died, whose id this process was given.
    const std::string reused = nameof({own.pid, own.start + 1});
    const std::string gone = nameof(ended);
    const std::string parent = nameof({static_cast<long>(getppid()), processstart(getppid())});
    for (const std::string& n : {mine, reused, gone, parent}) d.file(n, "t");
    const std::string tail = "-abcdefghij12", dead = std::to_string(ended.pid);
    const std::set<std::string> others{".vantelo-tmp-" + dead + "-notes.txt",
                                       ".vantelo-tmp-" + dead + "-0-notes.txt",
                                       ".vantelo-tmp-" + dead + "-0000000000000001" + tail,
                                       ".vantelo-aside-" + dead + ".1" + tail, "other.dat"};
    for (const std::string& n : others) d.file(n, "keep");
    d.folder(nameof({ended.pid, ended.start + 2}));
    auto fs = platform::makeplatform(0, nullptr);
    fs->sweepfolder(d.str());
    std::set<std::string> expected = others;
    for (const std::string& n : {mine, parent, nameof({ended.pid, ended.start + 2})})
        expected.insert(n);
    EXPECT_EQ(listing(d.path()), expected);
}

}  // namespace
}  // namespace vantelo::testing
