// Patch files that no path can name (a backslash in the name, a trailing dot or space):
// they cannot be copied under Windows' rules, so a switch names them instead of dropping
// them, and never creates a second name beside the game's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

std::set<std::string> listing(const std::filesystem::path& folder) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out.insert(e.path().filename().string());
    return out;
}

TEST(UnreachableNames, AreNamedAsFailedAndNothingElseIsCreated) {
    TempDir dir;
    TestPlatform p;
    Shown shown;
    dir.file("multi/dot", "game");
    dir.file("multi/mypatch/dot.", "patch dot");
    dir.file("multi/mypatch/space ", "patch space");
    dir.file("multi/mypatch/a\\b.txt", "backslash");
    dir.file("multi/mypatch/rb.vol.", "critical");
    dir.file("multi/mypatch/plain.txt", "plain");
    dir.folder("multi/mypatch/sub.");
    std::string patch = dir.str() + "multi/mypatch";

    auto report = store::switchpatch(p, patch, Direction::on, true, shown.sink());
    auto failed = report.fails;
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{"a\\b.txt", "dot.", "space "}));
    // The critical one is skipped with its message; the summary names the others.
    ASSERT_EQ(shown.texts.size(), 2u);
    EXPECT_EQ(shown.texts[0], skiptext("rb.vol."));
    for (const char* n : {"\ndot.", "\nspace ", "\na\\b.txt"})
        EXPECT_NE(shown.texts[1].find(n), std::string::npos) << n;
    EXPECT_EQ(dir.read("multi/dot"), "game");
    EXPECT_EQ(listing(dir.path() / "multi"),
              (std::set<std::string>{"dot", "mypatch", "mypatch.act", "plain.txt"}));

    // Off deletes what on copied and reports nothing it never copied.
    shown.texts.clear();
    report = store::switchpatch(p, patch, Direction::off, true, shown.sink());
    EXPECT_TRUE(report.fails.empty());
    EXPECT_EQ(listing(dir.path() / "multi"), (std::set<std::string>{"dot", "mypatch"}));
}

}  // namespace
}  // namespace vantelo::testing
