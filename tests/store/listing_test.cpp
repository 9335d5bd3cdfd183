/*
 * Checks how names are lower-cased, how the program's folder is cut from its path and what a mask
 * search returns. The searches go over real files in a temporary folder, through a test platform
 * that counts closed searches and can make a chosen call fail. A search left open therefore shows
 * as a wrong count.
 */
#include <sys/stat.h>

#include <set>

#include <gtest/gtest.h>

#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

TEST(Lowername, LowersOnlyAToZ) {
    // The characters @ [ ` { sit right beside A, Z, a and z in ASCII, so a range that is off by
    // one shows in the last row.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"ReadMe.TXT", "readme.txt"},
        {"\xC9t\xC9", "\xC9t\xC9"},  // accented capitals of the code page stay
        {"", ""},
        {"@[`{AZaz09", "@[`{azaz09"},
    };
    for (const auto& c : cases) EXPECT_EQ(store::lowername(c.in), c.out) << c.in;
}

// A separator is added after the folder text. A root already ends in one, so a program directly
// under it gives two.
TEST(Exefolder, CutsAtTheLastSeparator) {
    struct Case {
        std::string program, folder;
    } cases[] = {
        {"C:\\Games\\Tool\\tool.exe", "C:\\Games\\Tool\\"},
        {"C:\\tool.exe", "C:\\\\"},
        {"/opt/game/multi/tool", "/opt/game/multi/"},
        {"/tool", "//"},
        {"C:tool.exe", "C:\\"},
        {"tool", "\\"},  // a bare name: the folder text is empty, the backslash stays
    };
    TestPlatform p;
    for (const auto& c : cases) {
        p.program = c.program;
        EXPECT_EQ(store::exefolder(p), c.folder) << c.program;
    }
}

class ListfilesTest : public ::testing::Test {
protected:
    std::vector<std::string> list(const std::string& mask) {
        return store::listfiles(p, dir.str() + mask).items();
    }
    // The fixture is built anew for each test, so closes() starts from zero.
    TestPlatform p;
    TempDir dir;
};

TEST_F(ListfilesTest, EmptyResults) {
    dir.folder("onlyfolders/sub");
    dir.folder("empty");
    EXPECT_TRUE(list("empty/*").empty());
    EXPECT_TRUE(list("onlyfolders/*").empty());
    EXPECT_TRUE(list("missing/*").empty());
    EXPECT_TRUE(list("empty/*.act").empty());
    // The two folders' searches report "." and ".." and are closed; the others open none.
    EXPECT_EQ(p.closes(), 2);
}

TEST_F(ListfilesTest, TakesOnlyPlainFilesLowerCasedInCollationOrder) {
    for (const char* name : {"b10.act", "B2.act", "a.act", ".act", ".hidden.act", "MyPatch.act",
                             "readonly.act", "notes.txt"})
        dir.file(name);
    dir.folder("folder.act");
    ::chmod((dir.str() + "readonly.act").c_str(), 0444);
    // The read-only file and the names with a leading dot are left out too. Order goes by
    // character and not by number: "b10" comes before "b2".
    EXPECT_EQ(list("*.act"),
              (std::vector<std::string>{"a.act", "b10.act", "b2.act", "mypatch.act"}));
    EXPECT_EQ(p.closes(), 1);
}

TEST_F(ListfilesTest, NamesDifferingInCaseGiveOneItem) {
    // This needs a file system that tells case apart; elsewhere the second file would replace the
    // first and prove nothing.
    dir.file("Sound.WAV");
    dir.file("sound.wav");
    EXPECT_EQ(list("*"), (std::vector<std::string>{"sound.wav"}));
}

TEST_F(ListfilesTest, SearchEndingEarlyKeepsWhatWasGathered) {
    const std::set<std::string> all = {"a", "b", "c", "d", "e"};
    for (const auto& name : all) dir.file(name);
    // "." and ".." come first, then two real names, then the search fails.
    p.fail(Op::findnext, platform::error_access_denied, 4);
    auto got = list("*");
    // Which two names arrive depends on the folder's own order, so only their count and membership
    // are checked.
    ASSERT_EQ(got.size(), 2u);
    for (const auto& name : got) EXPECT_TRUE(all.count(name)) << name;
    EXPECT_EQ(p.closes(), 1);
}

}  // namespace
}  // namespace vantelo::testing
