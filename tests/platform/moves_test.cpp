// A prepared copy touches no real name; a move keeps a file whole and replaces only when
// asked: the two steps a switch is made of.
#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

using M = std::map<std::string, std::string>;

// The temporary's last part, relative to the folder.
std::string lastpartof(const std::string& path) {
    return path.substr(path.find_last_of("\\/") + 1);
}

const PlatformCase cases[] = {
    {"APreparedCopyLeavesTheTargetAndHoldsTheSource",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/a.dat", "new bytes");
         d.stamp("patch/a.dat", 1000000000);
         d.file("a.dat", "old");
         std::string temp;
         ASSERT_EQ(fs.preparecopy(d.str() + "patch\\a.dat", d.str() + "a.dat", temp), 0);
         const std::string name = lastpartof(temp);
         EXPECT_EQ(snapshot(d.path()), (M{{"a.dat", "old"},
                                          {"patch", "<folder>"},
                                          {"patch/a.dat", "new bytes"},
                                          {name, "new bytes"}}));
         EXPECT_EQ(d.stampof(name), 1000000000);
         ASSERT_EQ(fs.movefile(temp, d.str() + "b.dat", false), 0);
         EXPECT_EQ(d.read("b.dat"), "new bytes");
         EXPECT_EQ(d.stampof("b.dat"), 1000000000);
     }},
    {"AFailedPreparedCopyLeavesNothing",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/a.dat");
         d.folder("game");
         const M before = snapshot(d.path());
         std::string temp = "stale";
         EXPECT_EQ(fs.preparecopy(d.str() + "patch\\b.dat", d.str() + "game\\b.dat", temp),
                   platform::error_file_not_found);
         EXPECT_EQ(fs.preparecopy(d.str() + "patch\\a.dat", d.str() + "none\\a.dat", temp),
                   platform::error_path_not_found);
         EXPECT_EQ(temp, "");
         EXPECT_EQ(snapshot(d.path()), before);
     }},
    {"AMoveReplacesOnlyWhenAsked",
     [](const TempDir& d, Platform& fs) {
         d.file("from.dat", "from");
         d.file("Onto.dat", "onto");
         EXPECT_EQ(fs.movefile(d.str() + "from.dat", d.str() + "onto.dat", false),
                   platform::error_already_exists);
         EXPECT_EQ(snapshot(d.path()), (M{{"from.dat", "from"}, {"Onto.dat", "onto"}}));
         ASSERT_EQ(fs.movefile(d.str() + "from.dat", d.str() + "onto.dat", true), 0);
         // The replaced name keeps its spelling.
         EXPECT_EQ(snapshot(d.path()), (M{{"Onto.dat", "from"}}));
     }},
    {"AMoveFindsItsSourceWhateverTheCaseAndRefusesFolders",
     [](const TempDir& d, Platform& fs) {
         d.file("sub/Sky.CFG", "sky");
         d.folder("dir");
         ASSERT_EQ(fs.movefile(d.str() + "SUB\\sky.cfg", d.str() + "sub\\.aside", false), 0);
         EXPECT_TRUE(fs.fileexists(d.str() + "sub\\.ASIDE"));
         EXPECT_FALSE(fs.fileexists(d.str() + "sub\\sky.cfg"));
         ASSERT_EQ(fs.movefile(d.str() + "sub\\.aside", d.str() + "sub\\Sky.CFG", false), 0);
         EXPECT_EQ(snapshot(d.path()),
                   (M{{"dir", "<folder>"}, {"sub", "<folder>"}, {"sub/Sky.CFG", "sky"}}));
         EXPECT_FALSE(fs.movefile(d.str() + "dir", d.str() + "dir2", false).ok());
         EXPECT_FALSE(fs.movefile(d.str() + "none.dat", d.str() + "x.dat", false).ok());
         EXPECT_TRUE(fs.folderexists(d.str() + "dir"));
     }},
    {"ADurableWriteReadsBack",
     [](const TempDir& d, Platform& fs) {
         d.file("j.txt", "old");
         ASSERT_EQ(fs.writedurable(d.str() + "J.TXT", "journal\r\n"), 0);
         EXPECT_EQ(snapshot(d.path()), (M{{"j.txt", "journal\r\n"}}));
     }},
};

INSTANTIATE_TEST_SUITE_P(Moves, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
