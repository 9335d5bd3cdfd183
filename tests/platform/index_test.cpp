// The per-folder case index: read once for many new names, and never trusted after the
// folder changed behind the platform's back.
#include "tests/platform/platformcase.h"

#ifndef _WIN32
#include "platform/posix/scancount.h"
#endif

namespace vantelo::testing {
namespace {

#ifndef _WIN32
using platform::posix::folderscans;

// The scan counter is read before and after a step and only the difference is checked, so scans
// made earlier do not matter.
const PlatformCase cases[] = {
    {"ManyNewFilesReadTheFolderOnce",
     [](const TempDir& d, Platform& fs) {
         const int n = 300;
         for (int i = 0; i < n; ++i) d.file("patch/file" + std::to_string(i) + ".dat", "x");
         d.folder("game");
         const std::string t = d.str();
         auto before = folderscans();
         for (int i = 0; i < n; ++i) {
             // File0.DAT is asked while the disk has file0.dat, so the exact spelling fails in the
             // patch folder and the index has to answer. In the game folder the name is new, and
             // that no other spelling is there must be known too.
             std::string name = "File" + std::to_string(i) + ".DAT";
             ASSERT_TRUE(fs.copyfile(t + "patch\\" + name, t + "game\\" + name).ok()) << name;
         }
         // One scan for each copy and folder would make 600 here.
         EXPECT_EQ(folderscans() - before, 2u);  // the patch folder and the game folder
         // The index learnt each new name: looking them up again reads nothing.
         before = folderscans();
         for (int i = 0; i < n; ++i)
             ASSERT_TRUE(fs.fileexists(t + "game\\FILE" + std::to_string(i) + ".dat")) << i;
         for (int i = 0; i < n; ++i)
             ASSERT_EQ(fs.writefile(t + "game\\Note" + std::to_string(i) + ".txt", "n"), 0);
         // Deletes the 150 even numbers, again in another case than they were written in.
         for (int i = 0; i < n; i += 2)
             ASSERT_TRUE(fs.deletefile(t + "game\\NOTE" + std::to_string(i) + ".TXT").ok());
         // Odd numbers must still be found and even ones not, so a deletion has to take its name
         // out of the index as well as off the disk.
         for (int i = 0; i < n; ++i)
             EXPECT_EQ(fs.fileexists(t + "game\\note" + std::to_string(i) + ".txt"), i % 2 == 1)
                 << i;
         EXPECT_EQ(folderscans() - before, 0u);
         // Counted on the disk itself: 300 copies and the 150 notes left make 450.
         EXPECT_EQ(listing(d.path() / "game").size(), static_cast<std::size_t>(n + n / 2));
     }},
    {"SpellingsOfOneNameSurviveMuchChurn",
     [](const TempDir& d, Platform& fs) {
         d.file("game/b.txt", "small");
         d.file("game/B.txt", "mixed");
         d.file("game/B.TXT", "capital");
         const std::string t = d.str() + "game\\";
         std::string text;
         // No file is spelt b.Txt, so the exact name misses. Capitals sort before small letters in
         // bytes, which gives the order B.TXT, B.txt, b.txt.
         ASSERT_EQ(fs.readfile(t + "b.Txt", text), 0);  // builds the index
         EXPECT_EQ(text, "capital");                    // first in byte order
         auto before = folderscans();
         // Many names come and go, so that the index grows, reuses and sweeps its room.
         for (int round = 0; round < 3; ++round) {
             const std::string stem = "Churn" + std::to_string(round) + "_";
             for (int i = 0; i < 700; ++i)
                 ASSERT_EQ(fs.writefile(t + stem + std::to_string(i), "c"), 0);
             // The step is 1 in the first two rounds, which delete all 700 names, and 2 in the
             // last, which leaves the 350 odd ones.
             for (int i = 0; i < 700; i += round == 2 ? 2 : 1)
                 ASSERT_TRUE(fs.deletefile(t + stem + std::to_string(i)).ok());
         }
         // One name that stayed, one deleted in the last round and one from a round deleted whole:
         // reused room must not bring old names back.
         EXPECT_TRUE(fs.fileexists(t + "CHURN2_1"));
         EXPECT_FALSE(fs.fileexists(t + "CHURN2_0"));
         EXPECT_FALSE(fs.fileexists(t + "churn1_5"));
         ASSERT_EQ(fs.readfile(t + "B.tXT", text), 0);
         EXPECT_EQ(text, "capital");
         // An exact spelling deletes just that file. The next lookup in a spelling not on the disk
         // must then fall to B.txt, the next in byte order, and after that to b.txt.
         ASSERT_TRUE(fs.deletefile(t + "B.TXT").ok());
         ASSERT_EQ(fs.readfile(t + "b.TXT", text), 0);
         EXPECT_EQ(text, "mixed");
         ASSERT_TRUE(fs.deletefile(t + "B.txt").ok());
         ASSERT_EQ(fs.readfile(t + "B.TXT", text), 0);
         EXPECT_EQ(text, "small");
         // 2100 writes and 1750 deletions were all followed in the index without one new scan.
         EXPECT_EQ(folderscans() - before, 0u);
     }},
    {"OutsideChangesAreSeen",
     [](const TempDir& d, Platform& fs) {
         d.file("game/Mixed.txt", "m");
         d.file("game/gone.txt", "g");
         const std::string t = d.str() + "game\\";
         EXPECT_TRUE(fs.fileexists(t + "MIXED.TXT"));  // builds the index
         EXPECT_FALSE(fs.fileexists(t + "ADDED.TXT"));
         d.file("game/Added.txt", "a");
         // The name changes only in case, so a stale index would still find a match but hand out
         // Mixed.txt, a spelling that no longer opens.
         std::filesystem::rename(d.path() / "game/Mixed.txt", d.path() / "game/MIXED.txt");
         std::filesystem::remove(d.path() / "game/gone.txt");
         EXPECT_TRUE(fs.fileexists(t + "added.txt"));
         std::string text;
         EXPECT_EQ(fs.readfile(t + "mixed.TXT", text), 0);
         EXPECT_EQ(text, "m");
         EXPECT_FALSE(fs.fileexists(t + "GONE.TXT"));
     }},
    {"OwnChangeDoesNotHideAnOutsideOne",
     [](const TempDir& d, Platform& fs) {
         d.file("game/own.txt");
         const std::string t = d.str() + "game\\";
         EXPECT_FALSE(fs.fileexists(t + "OUTSIDE.TXT"));  // builds the index
         d.file("game/Outside.txt");
         // These use exact spellings, so they never look at the stale index themselves.
         EXPECT_TRUE(fs.deletefile(t + "own.txt").ok());
         EXPECT_EQ(fs.writefile(t + "mine.txt", "x"), 0);
         // The deletion and the write changed the folder too. If the platform took the folder's
         // new state for its own work alone, the index would pass as fresh and Outside.txt would
         // stay hidden.
         EXPECT_TRUE(fs.fileexists(t + "outside.TXT"));
         EXPECT_TRUE(fs.fileexists(t + "MINE.TXT"));
     }},
    {"ReplacedFolderIsReadAgain",
     [](const TempDir& d, Platform& fs) {
         d.file("game/One.txt");
         const std::string t = d.str() + "game\\";
         EXPECT_TRUE(fs.fileexists(t + "ONE.TXT"));
         // The path stays the same but now leads to another folder, so an index held by path alone
         // would still answer with One.txt.
         std::filesystem::rename(d.path() / "game", d.path() / "old");
         d.file("game/Two.txt");
         EXPECT_FALSE(fs.fileexists(t + "ONE.TXT"));
         EXPECT_TRUE(fs.fileexists(t + "TWO.TXT"));
     }},
    {"ALargeFolderIsKeptFromItsSecondMissOn",
     [](const TempDir& d, Platform& fs) {
         const int n = 5000;  // past what is indexed at the first miss
         for (int i = 0; i < n; ++i) d.file("game/file" + std::to_string(i) + ".dat", "x");
         const std::string t = d.str() + "game\\";
         auto before = folderscans();
         EXPECT_TRUE(fs.fileexists(t + "FILE7.DAT"));
         // This name is nowhere in the folder, and saying so also takes a full read. It is the
         // second miss, from which the index is kept.
         EXPECT_FALSE(fs.fileexists(t + "FILE7.TXT"));
         EXPECT_EQ(folderscans() - before, 2u);  // read for each, the second time kept
         before = folderscans();
         // 100 lookups in a case not on the disk, answered from the kept index.
         for (int i = 0; i < n; i += 50)
             EXPECT_TRUE(fs.fileexists(t + "File" + std::to_string(i) + ".DAT")) << i;
         EXPECT_EQ(folderscans() - before, 0u);
     }},
};

INSTANTIATE_TEST_SUITE_P(Index, PlatformTable, ::testing::ValuesIn(cases), casename);
#endif

}  // namespace
}  // namespace vantelo::testing
