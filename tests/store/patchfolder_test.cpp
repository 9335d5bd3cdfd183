// Texts that cannot name a patch folder are refused before anything is touched.
#include <gtest/gtest.h>

#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

// The whole run of trailing separators goes, of either kind. A lone separator leaves an empty
// text, which the next test shows to be refused.
TEST(PatchFolderText, TrailingSeparatorsAreDropped) {
    EXPECT_EQ(store::trimpatchfolder("mypatch\\"), "mypatch");
    EXPECT_EQ(store::trimpatchfolder("sub/mypatch/\\"), "sub/mypatch");
    EXPECT_EQ(store::trimpatchfolder("mypatch"), "mypatch");
    EXPECT_EQ(store::trimpatchfolder("\\"), "");
}

// Refused are texts that end in no folder name, such as "a\..", and folders directly under a root.
// "/a/../mypatch" is one of these, as it resolves to "/mypatch". A leading ".." is accepted when a
// name follows it.
TEST(PatchFolderText, RefusedOrAccepted) {
    struct Case {
        std::string text;
        bool refused;
    } cases[] = {
        {"", true},
        {".", true},
        {"..", true},
        {"a\\..", true},
        {".\\.", true},
        {"sub\\.", true},
        {"/mypatch", true},
        {"\\mypatch", true},
        {"C:\\mypatch", true},
        {"/a/../mypatch", true},
        {"mypatch", false},
        {"sub\\mypatch", false},
        {"/games/multi/mypatch", false},
        {"C:\\games\\multi\\mypatch", false},
        {"..\\mypatch", false},
        {"-dash", false},
    };
    for (const auto& c : cases) {
        std::string why = store::patchfolderrefusal(c.text);
        EXPECT_EQ(!why.empty(), c.refused) << "'" << c.text << "': " << why;
        // The message must quote the text exactly as it was given.
        if (c.refused) {
            EXPECT_NE(why.find("\"" + c.text + "\""), std::string::npos) << why;
        }
    }
}

class RefusedSwitch : public ::testing::Test, public GameFolder {};

TEST_F(RefusedSwitch, TouchesNothingAndNamesTheFolder) {
    targetfile("a.dat", "game");
    dir.file("rootlike.dat", "game");
    // One folder does not exist and the other lies directly under the root.
    for (const std::string& folder : {dir.str() + "multi/missing", std::string("/multi")}) {
        for (Direction d : {Direction::on, Direction::off}) {
            // Turning off a missing folder is not refused, and the next test covers it. That
            // leaves three attempts here: the missing folder on, and "/multi" on and off.
            if (folder.find("missing") != std::string::npos && d == Direction::off) continue;
            try {
                run(d, true, folder);
                ADD_FAILURE() << folder << " was not refused";
            } catch (const store::PatchFolderError& e) {
                EXPECT_NE(std::string(e.what()).find(folder), std::string::npos) << e.what();
            }
        }
    }
    // Counts cannot be negative, so a sum of zero means that no copy, delete or write was
    // attempted through the platform.
    EXPECT_EQ(p.calls(Op::copyfile) + p.calls(Op::deletefile) + p.calls(Op::writefile), 0);
    EXPECT_FALSE(intarget("missing.act"));
    EXPECT_EQ(dir.read("multi/a.dat"), "game");
}

TEST_F(RefusedSwitch, AMissingFolderTurnedOffStillLosesItsMarker) {
    targetfile("missing.act", "patch activated from path:x at time:y\r\n");
    // The marker goes although the patch folder is missing and the path and time in its line are
    // mere placeholders.
    run(Direction::off, true, dir.str() + "multi/missing");
    EXPECT_FALSE(intarget("missing.act"));
}

}  // namespace
}  // namespace vantelo::testing
