// What decide() settles for each name, and that the switch reports its progress by it.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;
using store::Fate;

// The patch lies in multi/mypatch and its files go to the parent folder, multi, where the marker
// mypatch.act is also expected. Tests lay out files through dir and hand p to the store, which
// lets them count the calls made.
class DecisionTest : public ::testing::Test {
protected:
    std::string patch() const { return dir.str() + "multi/mypatch"; }
    // Keeps the order and the duplicates of the entries, so a comparison checks both along with
    // the fates.
    std::vector<std::pair<std::string, Fate>> fates(const store::Decision& d) {
        std::vector<std::pair<std::string, Fate>> out;
        for (const auto& e : d.entries) out.emplace_back(e.name, e.fate);
        return out;
    }

    TestPlatform p;
    TempDir dir;
};

TEST_F(DecisionTest, ListedEntriesInFileOrderWithTheirPathsAndFates) {
    dir.file("multi/mypatch/one.dat");
    // Only one.dat exists in the patch. ONE.DAT finds it too, as names match without regard to
    // case, while rb.vol is called critical and not missing although the patch has no such file.
    dir.file("multi/mypatch/patchfilelist.txt",
             "one.dat\r\nrb.vol\r\n..\\x\r\nmissing.dat\r\nONE.DAT\r\n");
    dir.file("multi/One.Dat");
    auto on = store::decide(p, patch(), Direction::on, true);
    EXPECT_EQ(on.mode, store::Mode::listed);
    // Paths are joined with a backslash and keep the ".." as it is; nothing shortens them to the
    // parent folder.
    EXPECT_EQ(on.marker, patch() + "\\..\\mypatch.act");
    EXPECT_EQ(fates(on), (std::vector<std::pair<std::string, Fate>>{{"one.dat", Fate::replaces},
                                                                    {"rb.vol", Fate::critical},
                                                                    {"..\\x", Fate::climbs},
                                                                    {"missing.dat", Fate::missing},
                                                                    {"ONE.DAT", Fate::replaces}}));
    const auto& first = on.entries[0];
    EXPECT_EQ(on.source(first), patch() + "\\one.dat");
    EXPECT_EQ(on.target(first), patch() + "\\..\\one.dat");
    // The plain target keeps the list's spelling, the real one takes the spelling found on disk,
    // which matters where file names are case-sensitive.
    EXPECT_EQ(on.realtarget(first), patch() + "\\..\\One.Dat");
    EXPECT_EQ(first.realname, "One.Dat");  // the target's own spelling
    // Entry 3 is missing.dat, which has no file in the target folder and so no real name.
    EXPECT_EQ(on.entries[3].realname, "");

    // The same file under another case goes once: the first entry deletes it.
    auto off = store::decide(p, patch(), Direction::off, false);
    // Deciding deletes nothing, so One.Dat is still on disk here. The later ONE.DAT is absent only
    // because the earlier entry has already claimed the file.
    EXPECT_EQ(fates(off), (std::vector<std::pair<std::string, Fate>>{{"one.dat", Fate::deletes},
                                                                     {"rb.vol", Fate::absent},
                                                                     {"..\\x", Fate::climbs},
                                                                     {"missing.dat", Fate::absent},
                                                                     {"ONE.DAT", Fate::absent}}));
}

// With no list in the patch folder its contents are the entries. The dot name gets no entry at
// all, while the subfolder gets one whose fate says it is not copied.
TEST_F(DecisionTest, WholeFolderPassesOverDotNamesAndCopiesNoFolder) {
    dir.file("multi/mypatch/a.dat");
    dir.file("multi/mypatch/.hidden");
    dir.folder("multi/mypatch/sub");
    auto on = store::decide(p, patch(), Direction::on, true);
    EXPECT_EQ(on.mode, store::Mode::wholefolder);
    auto got = fates(on);
    // Sorted so that the test does not depend on the order in which the folder's names are read.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<std::string, Fate>>{{"a.dat", Fate::new_},
                                                              {"sub", Fate::folder}}));
}

TEST_F(DecisionTest, DecidingTouchesNothing) {
    dir.file("multi/mypatch/a.dat", "new");
    dir.file("multi/a.dat", "old");
    for (Direction d : {Direction::on, Direction::off}) store::decide(p, patch(), d, true);
    EXPECT_EQ(dir.read("multi/a.dat"), "old");
    EXPECT_FALSE(dir.exists("multi/mypatch.act"));
    // Counting the calls also catches a write that was undone or that left the same bytes, which
    // the checks of the contents would miss.
    EXPECT_EQ(p.calls(Op::copyfile) + p.calls(Op::deletefile) + p.calls(Op::writefile), 0);
}

TEST_F(DecisionTest, SwitchReportsProgressOverEveryNameInEachPhase) {
    dir.file("multi/mypatch/patchfilelist.txt", "a.dat\r\nrb.vol\r\nb.dat\r\n");
    dir.file("multi/mypatch/a.dat");
    using P = store::Phase;
    std::vector<std::tuple<P, std::size_t, std::size_t>> steps;
    std::vector<std::string> copiedbefore;
    store::SwitchOptions options;
    // Besides the numbers, each report notes whether the copy is already visible in the game
    // folder, which ties the phases to what is on disk.
    options.progress = [&](P phase, std::size_t done, std::size_t total) {
        steps.emplace_back(phase, done, total);
        copiedbefore.push_back(dir.exists("multi/a.dat") ? "a" : "-");
    };
    Shown shown;
    // Of the three names rb.vol is critical and b.dat has no source, so the deciding phase counts
    // to 3 and the two later ones to 1.
    store::switchpatch(p, patch(), Direction::on, true, shown.sink(), options);
    // Three names decided; one of them copied, prepared and then put in place.
    EXPECT_EQ(steps, (std::vector<std::tuple<P, std::size_t, std::size_t>>{{P::deciding, 0, 3},
                                                                           {P::deciding, 1, 3},
                                                                           {P::deciding, 2, 3},
                                                                           {P::deciding, 3, 3},
                                                                           {P::preparing, 0, 1},
                                                                           {P::preparing, 1, 1},
                                                                           {P::committing, 0, 1},
                                                                           {P::committing, 1, 1}}));
    // Only the last of the eight reports sees a.dat: neither the end of preparing nor the start of
    // committing may show it under its final name.
    EXPECT_EQ(copiedbefore, (std::vector<std::string>{"-", "-", "-", "-", "-", "-", "-", "a"}));
}

}  // namespace
}  // namespace vantelo::testing
