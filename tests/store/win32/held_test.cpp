// A name that the game holds open while a switch runs: the switch cannot replace or delete
// it, and says "in use", the one reason a player can act on (close the game), never the
// "access denied" the system gives for it.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/gamefolder.h"
#include "tests/support/gameholds.h"

namespace vantelo::testing {
namespace {

using store::Direction;

// The other process's part, when a case below starts it.
TEST(GameHoldsProbe, Hold) {
    if (!holdasasked()) GTEST_SKIP() << "run by the cases that hold a file";
}

class HeldTest : public ::testing::Test, public GameFolder {};

// Turn ON onto a game file the game holds and Turn OFF of a copy it holds: the name is told
// with "in use" and keeps its bytes; the rest of the switch is done.
TEST_F(HeldTest, ANameTheGameHoldsOpenIsInUse) {
    for (Direction direction : {Direction::on, Direction::off}) {
        const bool on = direction == Direction::on;
        SCOPED_TRACE(on ? "on" : "off");
        std::filesystem::remove_all(dir.path() / "multi");
        patchfile("a.dat", "new a");
        patchfile("b.dat", "new b");
        targetfile("a.dat", "old a");
        if (!on) ASSERT_FALSE(run(Direction::on).incomplete());
        store::SwitchReport report;
        {
            GameHolds game(dir.str() + "multi/a.dat");
            ASSERT_TRUE(game.holding());
            report = run(direction);
        }
        EXPECT_EQ(report.fails, std::vector<std::string>{"a.dat"});
        EXPECT_EQ(words(report.reasons), std::vector<std::string>{"in use"});
        EXPECT_EQ(dir.read("multi/a.dat"), on ? "old a" : "new a");
        EXPECT_EQ(intarget("b.dat"), on);
        EXPECT_EQ(intarget("mypatch.act"), on);
        EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
    }
}

}  // namespace
}  // namespace vantelo::testing
