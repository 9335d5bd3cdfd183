// A prepared copy touches no real name; a move keeps a file whole and replaces only when
// asked: the two steps a switch is made of.
#include "tests/platform/platformcase.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/wide.h"
#endif

namespace vantelo::testing {
namespace {

using M = std::map<std::string, std::string>;

const PlatformCase cases[] = {
    // Prepared, a copy shows under no real name (at most as a temporary of our own); placed,
    // it has the source's bytes and time, and it takes no name that is taken.
    {"APreparedCopyTakesOnlyAFreeNameWhenPlaced",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/a.dat", "new bytes");
         d.stamp("patch/a.dat", 1000000000);
         d.file("a.dat", "old");
         const M before = snapshot(d.path());
         std::string free, taken, later, exact;
         ASSERT_EQ(fs.preparecopy(d.str() + "patch\\a.dat", d.str() + "b.dat", free), 0);
         ASSERT_EQ(fs.preparecopy(d.str() + "patch\\a.dat", d.str() + "A.DAT", taken), 0);
         ASSERT_EQ(fs.preparecopy(d.str() + "patch\\a.dat", d.str() + "c.dat", later), 0);
         ASSERT_EQ(fs.preparecopy(d.str() + "patch\\a.dat", d.str() + "d.dat", exact), 0);
         M prepared = snapshot(d.path());
         std::erase_if(prepared, [](const auto& entry) {
             return entry.first.starts_with(".vantelo-tmp-") && entry.second == "new bytes";
         });
         EXPECT_EQ(prepared, before);
         // Written by name meanwhile, in another case and in the same.
         d.file("C.DAT", "the game's");
         d.file("d.dat", "the game's");
         ASSERT_EQ(fs.placecopy(free, d.str() + "b.dat"), 0);
         EXPECT_EQ(fs.placecopy(taken, d.str() + "A.DAT"), platform::error_already_exists);
         EXPECT_EQ(fs.placecopy(later, d.str() + "c.dat"), platform::error_already_exists);
         EXPECT_EQ(fs.placecopy(exact, d.str() + "d.dat"), platform::error_already_exists);
         for (const std::string& unplaced : {taken, later, exact}) fs.dropcopy(unplaced);
         EXPECT_EQ(snapshot(d.path()), (M{{"a.dat", "old"},
                                          {"b.dat", "new bytes"},
                                          {"C.DAT", "the game's"},
                                          {"d.dat", "the game's"},
                                          {"patch", "<folder>"},
                                          {"patch/a.dat", "new bytes"}}));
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
    // A delete that looks at the file while it holds it: only the size and time asked go,
    // whatever the case asked; a changed file, a folder and a name another handle has open
    // stay. Where the system cannot hold a file so, nothing is touched.
    {"ADeleteOfAnUnchangedFileLooksAtItHeld",
     [](const TempDir& d, Platform& fs) {
         d.file("sub/Sky.cfg", "sky");
         d.folder("sub/dir");
         d.stamp("sub/Sky.cfg", 1000000000);
         platform::FileFacts was;
         ASSERT_EQ(fs.filefacts(d.str() + "sub\\Sky.cfg", was), 0);
         bool same = true;
         if (!fs.holdsfiles()) {
             EXPECT_EQ(fs.deleteunchanged(d.str() + "sub\\Sky.cfg", was.size, was.writetime, same),
                       platform::error_not_supported);
             EXPECT_FALSE(same);
             EXPECT_EQ(d.read("sub/Sky.cfg"), "sky");
             return;
         }
         const struct {
             const char* name;
             std::uint64_t size;
             std::int64_t writetime;
         } stays[] = {
             {"sub\\Sky.cfg", was.size + 1, was.writetime},
             {"sub\\Sky.cfg", was.size, was.writetime + 1000000000},
             {"sub\\Sky.cfg", was.size, was.writetime - 100},
         };
         for (const auto& c : stays) {
             same = true;
             EXPECT_EQ(fs.deleteunchanged(d.str() + c.name, c.size, c.writetime, same), 0);
             EXPECT_FALSE(same) << c.size << " " << c.writetime;
         }
         EXPECT_FALSE(fs.deleteunchanged(d.str() + "sub\\dir", 0, 0, same).ok());
         EXPECT_EQ(fs.deleteunchanged(d.str() + "sub\\none.cfg", was.size, was.writetime, same),
                   platform::error_file_not_found);
#ifdef _WIN32
         {
             // Open elsewhere, even shared for everything: refused, as it might be written.
             HANDLE other =
                 CreateFileW(platform::win32::widen(d.str() + "sub\\Sky.cfg").c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(other, INVALID_HANDLE_VALUE);
             EXPECT_FALSE(
                 fs.deleteunchanged(d.str() + "sub\\Sky.cfg", was.size, was.writetime, same).ok());
             CloseHandle(other);
         }
#endif
         EXPECT_EQ(snapshot(d.path()),
                   (M{{"sub", "<folder>"}, {"sub/Sky.cfg", "sky"}, {"sub/dir", "<folder>"}}));
         ASSERT_EQ(fs.deleteunchanged(d.str() + "SUB\\sky.CFG", was.size, was.writetime, same), 0);
         EXPECT_TRUE(same);
         EXPECT_EQ(snapshot(d.path()), (M{{"sub", "<folder>"}, {"sub/dir", "<folder>"}}));
     }},
    // The facts of a name tell its spelling on the disk, also in a folder looked at before
    // and changed since, each time a name in it is looked up in another case.
    {"FactsTellTheSpellingAfterTheFolderChanged",
     [](const TempDir& d, Platform& fs) {
         d.file("sub/Sky.cfg", "sky");
         d.file("sub/other.cfg", "other");
         const auto spelled = [&](const char* asked) {
             platform::FileFacts facts;
             EXPECT_EQ(fs.filefacts(d.str() + "sub\\" + asked, facts), 0) << asked;
             return facts.name;
         };
         for (const char* asked : {"Sky.cfg", "sky.cfg", "SKY.CFG"}) {
             SCOPED_TRACE(asked);
             d.stamp("sub", 1000000000);
             EXPECT_EQ(spelled("other.cfg"), "other.cfg");
             EXPECT_EQ(spelled(asked), "Sky.cfg");
             // Through another name: Wine takes a move to the same name in another case
             // for no move at all.
             ASSERT_EQ(fs.movefile(d.str() + "sub\\Sky.cfg", d.str() + "sub\\x.cfg", false), 0);
             ASSERT_EQ(fs.movefile(d.str() + "sub\\x.cfg", d.str() + "sub\\sKY.cfg", false), 0);
             EXPECT_EQ(spelled(asked), "sKY.cfg");
             d.stamp("sub", 1000000100);
             EXPECT_EQ(spelled(asked), "sKY.cfg");
             EXPECT_EQ(spelled("sKY.cfg"), "sKY.cfg");
             ASSERT_EQ(fs.movefile(d.str() + "sub\\sKY.cfg", d.str() + "sub\\x.cfg", false), 0);
             ASSERT_EQ(fs.movefile(d.str() + "sub\\x.cfg", d.str() + "sub\\Sky.cfg", false), 0);
             EXPECT_EQ(spelled(asked), "Sky.cfg");
         }
     }},
};

INSTANTIATE_TEST_SUITE_P(Moves, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
