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

}  // namespace
}  // namespace vantelo::testing
