// status and conflicts: what they read back from a game folder after real switches.
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "store/conflicts.h"
#include "store/status.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

class ReadBackTest : public ::testing::Test {
protected:
    std::string multi() const { return dir.str() + "multi/"; }
    // A patch file's last-write time, which its copies keep: set apart from every other
    // file's, since files written within one tick of the clock share a time.
    void stamp(const std::string& relative, int minutes) {
        auto t = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365) +
                 std::chrono::minutes(minutes);
        std::filesystem::last_write_time(dir.path() / relative, t);
    }
    void turnon(const std::string& patch) {
        store::switchpatch(p, multi() + patch, Direction::on, true, shown.sink());
    }
    const store::PatchStatus& find(const std::vector<store::PatchStatus>& all,
                                   const std::string& name) {
        for (const auto& s : all)
            if (s.patch.name == name) return s;
        ADD_FAILURE() << "no status for " << name;
        return all.front();
    }

    TestPlatform p;
    TempDir dir;
    Shown shown;
};

TEST_F(ReadBackTest, StatusTellsIntactChangedWithItsHolderAndMissing) {
    dir.file("multi/night/sky.cfg", "night sky");
    dir.file("multi/night/stars.dat", "stars");
    dir.file("multi/night/moon.dat", "moon");
    dir.file("multi/night/rb.vol", "skipped by cautious mode, so not counted");
    dir.file("multi/dusk/SKY.CFG", "dusk sky!");  // same size as night's, other bytes
    dir.file("multi/calm/calm.dat", "calm");
    int t = 0;
    for (const char* f :
         {"night/sky.cfg", "night/stars.dat", "night/moon.dat", "dusk/SKY.CFG", "calm/calm.dat"})
        stamp(std::string("multi/") + f, t += 100);
    turnon("night");
    p.clock = {2026, 12, 22, 10, 20, 41};
    turnon("dusk");
    turnon("calm");
    dir.file("multi/moon.dat", "mooN");  // edited by the player: same size, other bytes
    stamp("multi/moon.dat", t + 100);
    std::filesystem::remove(dir.path() / "multi/stars.dat");
    dir.file("multi/gone.act", "patch activated from path:x at time:2004-03-21--14-05-09\r\n");
    dir.file("multi/twolines.act", "a\r\nb\r\n");

    auto all = store::patchstatus(p, multi(), true);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].patch.name, "calm");  // the window's order

    const auto& night = find(all, "night");
    EXPECT_EQ(night.names, 3);
    EXPECT_EQ(night.intact, 0);
    ASSERT_EQ(night.changed.size(), 2u);
    for (const auto& c : night.changed)
        EXPECT_EQ(c.holder, c.name == "sky.cfg" ? "dusk" : "") << c.name;
    EXPECT_EQ(night.absent, std::vector<std::string>{"stars.dat"});
    EXPECT_TRUE(night.folderexists);
    EXPECT_FALSE(night.isintact());
    ASSERT_TRUE(night.marker.when);
    EXPECT_EQ(store::isotime(*night.marker.when), "2004-03-21 14:05:09");

    const auto& dusk = find(all, "dusk");
    EXPECT_EQ(dusk.intact, 1);
    EXPECT_TRUE(dusk.isintact());
    EXPECT_EQ(store::isotime(*dusk.marker.when), "2026-12-22 10:20:41");
    EXPECT_TRUE(find(all, "calm").isintact());

    const auto& gone = find(all, "gone");
    EXPECT_FALSE(gone.folderexists);
    EXPECT_TRUE(gone.marker.oneline);
    EXPECT_FALSE(gone.marker.when) << "month 21 does not parse";
    EXPECT_FALSE(gone.isintact());
    const auto& twolines = find(all, "twolines");
    EXPECT_FALSE(twolines.marker.oneline);
    EXPECT_FALSE(twolines.isintact());

    // Not cautious: the critical name counts, and its copy is not there.
    const auto boldall = store::patchstatus(p, multi(), false);
    const auto& bold = find(boldall, "night");
    EXPECT_EQ(bold.names, 4);
    EXPECT_EQ(bold.absent.size(), 2u);
    EXPECT_EQ(p.calls(Op::copyfile), 5) << "status copies nothing";
}

TEST_F(ReadBackTest, StatusComparesBytesOnlyWhereSizesAgree) {
    dir.file("multi/a/one.dat", "1234");
    dir.file("multi/a/two.dat", "abcd");
    turnon("a");
    dir.file("multi/one.dat", "12345");  // other size: no need to read it
    int reads = 0;
    p.fail(Op::readfile, 0, 1, -1, [&](const std::string& path) {
        reads += path.ends_with("one.dat");
        return false;
    });
    auto all = store::patchstatus(p, multi(), true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].intact, 1);
    EXPECT_EQ(all[0].changed.size(), 1u);
    EXPECT_EQ(reads, 0);
}

// Names as the disk spells them; a listed name the patch folder lacks was never copied,
// so it is no name of the patch's status (turning on named it).
TEST_F(ReadBackTest, StatusSpellsMarkersAsTheyAreAndCountsOnlyWhatWasCopied) {
    dir.file("multi/NightSky/sky.cfg", "n");
    dir.file("multi/NightSky/patchfilelist.txt", "sky.cfg\r\ntypo.cfg\r\n");
    turnon("NightSky");
    EXPECT_EQ(shown.texts, (std::vector<std::string>{
                               "Listed in patchfilelist.txt but missing from the patch folder:\n"
                               "typo.cfg"}));
    auto all = store::patchstatus(p, multi(), true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].patch.marker, "NightSky.act");
    EXPECT_EQ(all[0].patch.name, "NightSky");
    EXPECT_EQ(all[0].names, 1);
    EXPECT_TRUE(all[0].isintact());
}

// A marker the window does not list (read-only) is a marker all the same: status reads it
// as an active patch, which it names as not listed, never leaving it out.
TEST_F(ReadBackTest, StatusSeesAMarkerTheWindowCannotList) {
    for (const char* patch : {"calm", "stiff"}) {
        dir.file(std::string("multi/") + patch + "/a" + patch + ".dat", patch);
        turnon(patch);
    }
    std::filesystem::permissions(dir.path() / "multi/stiff.act",
                                 std::filesystem::perms::owner_read);
    auto all = store::patchstatus(p, multi(), true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].patch.name, "calm");
    EXPECT_TRUE(all[0].patch.listed);
    EXPECT_TRUE(all[0].isintact());
    EXPECT_EQ(all[1].patch.name, "stiff");
    EXPECT_FALSE(all[1].patch.listed);
    EXPECT_EQ(all[1].intact, 1);
    EXPECT_FALSE(all[1].isintact());
}

TEST_F(ReadBackTest, ConflictsAreNamesTwoPatchesWriteIntoOneFolder) {
    dir.file("multi/night/sky.cfg", "n");
    dir.file("multi/night/rb.vol", "n");
    dir.file("multi/night/sub/x.dat", "n");
    dir.file("multi/night/patchfilelist.txt", "sky.cfg\r\nrb.vol\r\nsub/x.dat\r\n");
    dir.file("multi/dusk/SKY.CFG", "d");
    dir.file("multi/dusk/RB.VOL", "d");
    dir.file("multi/dusk/sub/X.DAT", "d");
    dir.file("multi/dusk/patchfilelist.txt", "SKY.CFG\r\nRB.VOL\r\n.\\sub\\X.DAT\r\nSKY.CFG\r\n");
    dir.file("multi/calm/calm.dat", "c");
    dir.file("other/far/sky.cfg", "f");  // another target folder
    turnon("dusk");
    const std::vector<std::string> folders = {multi() + "night", multi() + "dusk", multi() + "calm",
                                              dir.str() + "other/far"};

    auto conflicts = store::findconflicts(p, folders, true);
    ASSERT_EQ(conflicts.size(), 2u);
    EXPECT_EQ(conflicts[0].name, "sky.cfg");
    ASSERT_EQ(conflicts[0].writers.size(), 2u) << "a patch naming it twice counts once";
    EXPECT_EQ(conflicts[0].writers[0].patchfolder, folders[0]);
    EXPECT_FALSE(conflicts[0].writers[0].active);
    EXPECT_EQ(conflicts[0].writers[1].name, "SKY.CFG");
    EXPECT_TRUE(conflicts[0].writers[1].active);
    EXPECT_EQ(conflicts[1].name, "sub/x.dat");
    EXPECT_EQ(conflicts[1].writers[1].name, ".\\sub\\X.DAT");

    auto bold = store::findconflicts(p, folders, false);
    ASSERT_EQ(bold.size(), 3u);
    EXPECT_EQ(bold[0].name, "rb.vol");
    EXPECT_TRUE(store::findconflicts(p, {folders[0], folders[2], folders[3]}, true).empty());
}

}  // namespace
}  // namespace vantelo::testing
