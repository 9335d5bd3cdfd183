// Files replaced by a copy or deleted are let go of on worker threads: none is kept open
// for longer than the platform lives, also where several threads delete at once, and a
// process forked from one that has the workers still copies and ends.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

TEST(ReplacedFiles, FilesDeletedFromSeveralThreadsAreAllLetGo) {
    TempDir d;
    constexpr int threads = 4, each = 100;
    for (int i = 0; i < threads * each; ++i) d.file("f" + std::to_string(i), "x");
    const std::size_t before = openfiles();
    {
        auto fs = platform::makeplatform(0, nullptr);
        std::vector<std::thread> deleting;
        std::vector<int> failed(threads);
        for (int t = 0; t < threads; ++t)
            deleting.emplace_back([&, t] {
                for (int i = t * each; i < (t + 1) * each; ++i)
                    if (!fs->deletefile(d.str() + "F" + std::to_string(i)).ok()) ++failed[t];
            });
        for (std::thread& t : deleting) t.join();
        EXPECT_EQ(failed, std::vector<int>(threads));
    }
    EXPECT_EQ(openfiles(), before);
    EXPECT_TRUE(std::filesystem::is_empty(d.path()));
}

TEST(ReplacedFiles, AForkedCopyOfThePlatformStillReplacesAndEnds) {
    TempDir d;
    d.file("patch/a.dat", "new");
    d.file("A.DAT", "old");
    auto fs = platform::makeplatform(0, nullptr);
    ASSERT_TRUE(replacemany(*fs, d));  // the workers started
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
