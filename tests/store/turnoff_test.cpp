// Turn OFF deletes a name only where the target still holds the patch's copy.
#include <gtest/gtest.h>

#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

class TurnOffTest : public ::testing::Test, public GameFolder {
protected:
    void otherpatch(const std::string& name, const std::string& content) {
        dir.file("multi/other/" + name, content);
    }
    store::SwitchReport runother(Direction d) { return run(d, true, dir.str() + "multi/other"); }
    static std::string lefttext(const std::vector<std::string>& names) {
        std::string t =
            "Some files were changed since the patch was turned on and were left in place:";
        for (const auto& n : names) t += "\n" + n;
        return t;
    }
};

TEST_F(TurnOffTest, AnotherPatchsFilesOfTheSameNamesStay) {
    patchfile("shared.dat", "from mypatch");
    patchfile("own.dat", "only mypatch");
    otherpatch("SHARED.DAT", "from other, longer");
    run(Direction::on);
    runother(Direction::on);
    shown.texts.clear();

    auto report = run(Direction::off);
    EXPECT_EQ(dir.read("multi/shared.dat"), "from other, longer");
    EXPECT_FALSE(intarget("own.dat"));
    EXPECT_FALSE(intarget("mypatch.act"));
    EXPECT_TRUE(intarget("other.act"));
    EXPECT_TRUE(report.fails.empty());
    EXPECT_EQ(report.changed, (std::vector<std::string>{"shared.dat"}));
    EXPECT_EQ(shown.texts, (std::vector<std::string>{lefttext({"shared.dat"})}));

    runother(Direction::off);  // its copies are still its own
    EXPECT_FALSE(intarget("shared.dat"));
}

TEST_F(TurnOffTest, OnlyTheCopyGoesWhateverBecameOfTheTarget) {
    struct Case {
        const char* what;
        std::function<void(TurnOffTest&)> after;  // what happens to the target after Turn ON
        bool deleted;
    } cases[] = {
        {"untouched", [](TurnOffTest&) {}, true},
        {"time moved, bytes the same", [](TurnOffTest& t) { t.dir.stamp("multi/a.dat", 2000); },
         true},
        {"edited, same size",
         [](TurnOffTest& t) {
             t.targetfile("a.dat", "NEW");
             t.dir.stamp("multi/a.dat", 2000);
         },
         false},
        {"edited, same time",
         [](TurnOffTest& t) {
             t.targetfile("a.dat", "newer");
             t.dir.stamp("multi/a.dat", 1000);
         },
         false},
        {"replaced by a folder",
         [](TurnOffTest& t) {
             std::filesystem::remove(t.dir.path() / "multi/a.dat");
             t.dir.folder("multi/a.dat");
         },
         false},
    };
    for (const auto& c : cases) {
        patchfile("a.dat", "new");
        dir.stamp("multi/mypatch/a.dat", 1000);
        run(Direction::on);
        c.after(*this);
        shown.texts.clear();
        auto report = run(Direction::off);
        EXPECT_EQ(!intarget("a.dat"), c.deleted) << c.what;
        EXPECT_FALSE(intarget("mypatch.act")) << c.what;
        std::filesystem::remove_all(dir.path() / "multi/a.dat");
        // A folder of that name is nothing to delete and nothing to name.
        bool named = !c.deleted && std::string(c.what) != "replaced by a folder";
        EXPECT_EQ(report.changed.size(), named ? 1u : 0u) << c.what;
    }
}

TEST_F(TurnOffTest, APatchNeverTurnedOnLeavesTheGamesOwnFiles) {
    targetfile("textures.dat", "the game's own");
    patchfile("textures.dat", "the patch's");
    auto report = run(Direction::off);
    EXPECT_EQ(dir.read("multi/textures.dat"), "the game's own");
    EXPECT_EQ(report.changed, (std::vector<std::string>{"textures.dat"}));
}

TEST_F(TurnOffTest, TheCriticalTestStillComesFirst) {
    list("rb.vol\r\nmine.dat\r\n");
    targetfile("rb.vol", "game");
    targetfile("mine.dat", "game");
    patchfile("rb.vol", "patch");
    patchfile("mine.dat", "patch");
    run(Direction::off);
    EXPECT_EQ(shown.texts, (std::vector<std::string>{skiptext("rb.vol"), lefttext({"mine.dat"})}));
}

TEST_F(TurnOffTest, TheLeftNamesShowTwentyAndHowManyMore) {
    for (int count : {20, 21, 25}) {
        shown.texts.clear();
        std::vector<std::string> names;
        std::string bytes;
        for (int i = 0; i < count; ++i) {
            names.push_back("f" + std::to_string(100 + i) + ".dat");
            bytes += names.back() + "\r\n";
            targetfile(names.back(), "game's");
        }
        list(bytes);
        run(Direction::off);
        ASSERT_EQ(shown.texts.size(), 1u) << count;
        std::vector<std::string> first(names.begin(), names.begin() + 20);
        std::string expected = lefttext(first);
        if (count > 20) expected += "\n... and " + std::to_string(count - 20) + " more";
        EXPECT_EQ(shown.texts[0], expected) << count;
    }
}

// Two patches unpacked from archives of a two-second grain: one name, one size, one time,
// other bytes. Where another patch folder has a file of that name with the target's size
// and time, the bytes decide, whether that patch is on or not, and whatever attributes its
// folder has (the window lists only ordinary folders; Turn OFF doubts them all).
TEST_F(TurnOffTest, SizeAndTimeOfAnotherPatchsFileAreNoProofOfTheCopy) {
    struct {
        bool otheron, hidden;
        const char* what;
    } rows[] = {{true, false, "other on"},
                {false, false, "other off"},
                {false, true, "other off, its folder hidden"}};
    for (const auto& [otheron, hidden, what] : rows) {
        SCOPED_TRACE(what);
        patchfile("sky.cfg", "AAAA");
        otherpatch("sky.cfg", "BBBB");
        if (hidden && !dir.attributes("multi/other", 16 | 2))
            GTEST_SKIP() << "this file system keeps no attributes";
        dir.stamp("multi/mypatch/sky.cfg", 1000);
        dir.stamp("multi/other/sky.cfg", 1000);
        run(Direction::on);
        if (otheron) {
            runother(Direction::on);
        } else {  // the other's bytes put there by hand, as an unpacker would
            targetfile("sky.cfg", "BBBB");
            dir.stamp("multi/sky.cfg", 1000);
        }
        shown.texts.clear();
        auto report = run(Direction::off);
        EXPECT_EQ(dir.read("multi/sky.cfg"), "BBBB");
        EXPECT_EQ(report.changed, (std::vector<std::string>{"sky.cfg"}));
        EXPECT_EQ(shown.texts, (std::vector<std::string>{lefttext({"sky.cfg"})}));
        if (otheron) {
            runother(Direction::off);
            EXPECT_FALSE(intarget("sky.cfg"));
        }
        std::filesystem::remove(dir.path() / "multi/sky.cfg");
    }
}

// An identical file of two active patches: turning one off would break the other.
TEST_F(TurnOffTest, ANameAnotherActivePatchWritesWithTheSameBytesStays) {
    patchfile("a.txt", "same");
    patchfile("own.txt", "mine");
    otherpatch("a.txt", "same");
    run(Direction::on);
    runother(Direction::on);
    shown.texts.clear();
    auto report = run(Direction::off);
    EXPECT_EQ(dir.read("multi/a.txt"), "same");
    EXPECT_FALSE(intarget("own.txt"));
    EXPECT_EQ(report.changed, (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(shown.texts, (std::vector<std::string>{lefttext({"a.txt (also in active other)"})}));

    // Once the other one is off too, the name is nobody else's.
    runother(Direction::off);
    EXPECT_FALSE(intarget("a.txt"));
}

// Off of a patch with no marker would take every game file equal to one of its files.
TEST_F(TurnOffTest, APatchThatIsNotOnIsTurnedOffOnlyWhenTheUserSaysYes) {
    const std::string question =
        patch() +
        " is not turned on. Turn OFF would delete every file of the game folder that equals one "
        "of its files. Go on?";
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        asked.clear();
        yes = answer;
        patchfile("restore.dat", "the game's own");
        targetfile("restore.dat", "the game's own");
        auto report = run(Direction::off);
        EXPECT_EQ(asked, (std::vector<std::string>{question}));
        EXPECT_EQ(report.declined, !answer);
        EXPECT_EQ(intarget("restore.dat"), !answer);
    }
    // With the marker there, nothing is asked.
    asked.clear();
    yes = false;
    run(Direction::on);
    run(Direction::off);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(intarget("restore.dat"));
    // And no confirm at all is a no.
    targetfile("restore.dat", "the game's own");
    auto report = store::switchpatch(p, patch(), Direction::off, true, shown.sink());
    EXPECT_TRUE(report.declined);
    EXPECT_TRUE(intarget("restore.dat"));
}

TEST_F(TurnOffTest, APatchFolderGoneWhileItsMarkerStaysLosesOnlyTheMarker) {
    patchfile("a.dat", "A");
    run(Direction::on);
    std::filesystem::remove_all(dir.path() / "multi/mypatch");
    shown.texts.clear();
    auto report = run(Direction::off);
    EXPECT_TRUE(report.foldermissing);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(intarget("mypatch.act"));
    EXPECT_TRUE(intarget("a.dat"));
    EXPECT_EQ(shown.texts, (std::vector<std::string>{
                               "Patch folder not found: " + patch() +
                               ". Its copies could not be found without the folder and were "
                               "left in place; only the marker was deleted."}));
}

// Off of a name whose folder is gone reaches only the file in the marker's place: it goes
// only where it reads as a marker, and a game file of that name stays and is named.
TEST_F(TurnOffTest, AFileInTheMarkersPlaceGoesOnlyWhereItReadsAsOne) {
    std::string game(5000, 'g');
    for (std::size_t i = 80; i < game.size(); i += 81) game[i] = '\n';
    struct Row {
        const char* label;
        std::string bytes;
        bool stays;
    };
    for (const Row& row :
         {Row{"game file", game, true}, Row{"two lines", "patch activated\r\nfrom\r\n", true},
          Row{"marker", "patch activated from path:x at time:y\r\n", false},
          Row{"empty", "", false}}) {
        SCOPED_TRACE(row.label);
        dir.file("multi/intro.act", row.bytes);
        shown.texts.clear();
        auto report = run(Direction::off, true, dir.str() + "multi/intro");
        EXPECT_EQ(intarget("intro.act"), row.stays);
        if (row.stays) {
            EXPECT_EQ(dir.read("multi/intro.act"), row.bytes);
            EXPECT_EQ(report.fails, (std::vector<std::string>{"intro.act"}));
            EXPECT_EQ(words(report.reasons),
                      (std::vector<std::string>{"not a marker: not one line"}));
            // The message after it does not say the file went.
            ASSERT_FALSE(shown.texts.empty());
            EXPECT_NE(shown.texts.back().find("the marker could not be deleted."),
                      std::string::npos)
                << shown.texts.back();
        } else {
            EXPECT_TRUE(report.fails.empty());
        }
    }
}

// A game that saves its files while Turn OFF runs: every name is looked at again just
// before it goes.
TEST_F(TurnOffTest, AFileRewrittenDuringTheSwitchIsLeftInPlace) {
    list("a.dat\r\nb.dat\r\nc.dat\r\n");
    for (const char* n : {"a.dat", "b.dat", "c.dat"}) patchfile(n, "patch");
    run(Direction::on);
    shown.texts.clear();
    store::SwitchOptions options;
    options.progress = [this](store::Phase, std::size_t done, std::size_t) {
        if (done != 1) return;
        targetfile("b.dat", "saved");  // other bytes
        targetfile("c.dat", "patcH");  // same size, other bytes
        dir.stamp("multi/c.dat", dir.stampof("multi/mypatch/c.dat") + 7);
    };
    auto report = store::switchpatch(p, patch(), Direction::off, true, shown.sink(), options);
    EXPECT_FALSE(intarget("a.dat"));
    EXPECT_EQ(dir.read("multi/b.dat"), "saved");
    EXPECT_EQ(dir.read("multi/c.dat"), "patcH");
    EXPECT_EQ(report.changed, (std::vector<std::string>{"b.dat", "c.dat"}));
    EXPECT_EQ(shown.texts, (std::vector<std::string>{lefttext({"b.dat", "c.dat"})}));
}

// A hidden or system marker is still the patch's: Turn OFF takes its copies and the marker.
TEST_F(TurnOffTest, AHiddenOrSystemMarkerGoesWithThePatch) {
    for (std::uint32_t word : {2u, 4u, 2u | 4u}) {
        SCOPED_TRACE(word);
        patchfile("a.dat", "new");
        ASSERT_FALSE(run(Direction::on).incomplete());
        if (!dir.attributes("multi/mypatch.act", 32 | word))
            GTEST_SKIP() << "this file system keeps no attributes";
        shown.texts.clear();
        auto report = run(Direction::off);
        EXPECT_TRUE(report.fails.empty());
        EXPECT_FALSE(report.incomplete());
        EXPECT_TRUE(shown.texts.empty()) << shown.texts.front();
        EXPECT_FALSE(intarget("a.dat"));
        EXPECT_FALSE(intarget("mypatch.act"));
        EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
    }
}

#ifndef _WIN32
// A link that someone put in a copy's place, even one to the patch's own file, is not the
// copy: Turn OFF leaves it and what it leads to, and names it among the files left in place.
TEST_F(TurnOffTest, ALinkInACopysPlaceIsLeftInPlace) {
    for (const char* to : {"mypatch/a.dat", "elsewhere.dat"}) {
        SCOPED_TRACE(to);
        patchfile("a.dat", "new");
        targetfile("elsewhere.dat", "new");
        ASSERT_FALSE(run(Direction::on).incomplete());
        std::filesystem::remove(dir.path() / "multi/a.dat");
        std::filesystem::create_symlink(to, dir.path() / "multi/a.dat");
        shown.texts.clear();
        auto report = run(Direction::off);
        EXPECT_TRUE(report.fails.empty());
        EXPECT_EQ(report.changed, std::vector<std::string>{"a.dat"});
        EXPECT_EQ(shown.texts, std::vector<std::string>{lefttext({"a.dat"})});
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "multi/a.dat"));
        EXPECT_EQ(dir.read("multi/mypatch/a.dat"), "new");
        EXPECT_EQ(dir.read("multi/elsewhere.dat"), "new");
        EXPECT_FALSE(intarget("mypatch.act"));
        std::filesystem::remove(dir.path() / "multi/a.dat");
    }
}
#endif

}  // namespace
}  // namespace vantelo::testing
