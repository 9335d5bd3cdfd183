// Files replaced by a copy are let go of on a worker thread: none is kept open for longer
// than the platform lives, and a process forked from one that has the worker still copies
// and ends.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "tests/support/tempdir.h"

namespace vantelo::testing {
namespace {

std::size_t openfiles() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// More replacements than the worker takes at once, so that some are closed in place.
constexpr int replacements = 300;

bool replacemany(platform::Platform& fs, const TempDir& d) {
    for (int i = 0; i < replacements; ++i)
        if (!fs.copyfile(d.str() + "patch/a.dat", d.str() + "A.DAT").ok()) return false;
    return true;
}

TEST(ReplacedFiles, AllAreClosedWhenThePlatformGoes) {
    TempDir d;
    d.file("patch/a.dat", "new");
    d.file("A.DAT", "old");
    const std::size_t before = openfiles();
    {
        auto fs = platform::makeplatform(0, nullptr);
        ASSERT_TRUE(replacemany(*fs, d));
    }
    EXPECT_EQ(openfiles(), before);
    EXPECT_EQ(d.read("A.DAT"), "new");
}

TEST(ReplacedFiles, AForkedCopyOfThePlatformStillReplacesAndEnds) {
    TempDir d;
    d.file("patch/a.dat", "new");
    d.file("A.DAT", "old");
    auto fs = platform::makeplatform(0, nullptr);
    ASSERT_TRUE(fs->copyfile(d.str() + "patch/a.dat", d.str() + "A.DAT").ok());  // worker started
    pid_t child = fork();
    if (child == 0) {
        alarm(20);  // a hang fails the test instead of holding it
        d.file("patch/a.dat", "newer");
        const std::size_t before = openfiles();
        bool ok = replacemany(*fs, d);
        // This process has no worker: nothing it replaced may stay open.
        ok = ok && openfiles() == before;
        fs.reset();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(d.read("A.DAT"), "newer");
}

}  // namespace
}  // namespace vantelo::testing
