// Links where a switch meets them: a marker's place, a patch folder that leads back to its
// own target folder.
#include <unistd.h>

#include <gtest/gtest.h>

#include "store/plan.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

class LinkTest : public ::testing::Test, public GameFolder {
protected:
    void link(const std::string& target, const std::string& relative) {
        ASSERT_EQ(::symlink(target.c_str(), (dir.str() + relative).c_str()), 0) << relative;
    }
};

// The marker is written as a file in its own place: the file the link pointed at keeps
// its bytes, and plan says what the switch does.
TEST_F(LinkTest, AMarkerThatIsALinkIsReplacedNeverWrittenThrough) {
    patchfile("a.dat", "A");
    dir.file("outside.txt", "the player's");
    link(dir.str() + "outside.txt", "multi/mypatch.act");
    auto plan = store::makeplan(p, patch(), Direction::on, true);
    EXPECT_EQ(plan.decision.markerfate, store::MarkerFate::rewrites);
    EXPECT_FALSE(plan.wouldfail());
    run(Direction::on);
    EXPECT_EQ(dir.read("outside.txt"), "the player's");
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(dir.path() / "multi/mypatch.act")));
    EXPECT_EQ(dir.read("multi/mypatch.act").rfind("patch activated from path:", 0), 0u);
}

// "ln -s . self; off self" would take every plain game file as the patch's own.
TEST_F(LinkTest, APatchFolderLeadingToItsTargetOrAboveIsRefused) {
    targetfile("game.dat", "the game's own");
    dir.file("elsewhere/real/x.dat", "x");
    link(".", "multi/self");
    link("..", "multi/up");
    link(dir.str() + "elsewhere/real", "multi/away");
    for (const char* name : {"self", "up"}) {
        SCOPED_TRACE(name);
        const std::string folder = dir.str() + "multi/" + name;
        for (Direction d : {Direction::on, Direction::off}) {
            auto plan = store::makeplan(p, folder, d, true);
            EXPECT_EQ(plan.decision.refusal,
                      "Not a patch folder: \"" + folder +
                          "\" names no folder of its own (it leads to its target folder or above)");
            EXPECT_THROW(run(d, true, folder), store::PatchFolderError);
        }
        EXPECT_EQ(dir.read("multi/game.dat"), "the game's own");
        EXPECT_FALSE(intarget(std::string(name) + ".act"));
    }
    // A link to a patch kept elsewhere is a patch folder like any other.
    run(Direction::on, true, dir.str() + "multi/away");
    EXPECT_EQ(dir.read("multi/x.dat"), "x");
    run(Direction::off, true, dir.str() + "multi/away");
    EXPECT_FALSE(intarget("x.dat"));
}

}  // namespace
}  // namespace vantelo::testing
