// Names Windows keeps for its devices, in a patch or its list: the switch names them as
// failed and never opens one, the plan shows them as the switch will report them, and
// status and Turn OFF read past them.
#include <gtest/gtest.h>

#include <algorithm>

#include "store/plan.h"
#include "store/status.h"
#include "tests/support/gamefolder.h"
#include "tests/support/literal.h"

namespace vantelo::testing {
namespace {

using store::Direction;

class DeviceNameTest : public ::testing::Test, public GameFolder {
protected:
    // This body runs before the GameFolder base is destroyed, so the folder is still there when
    // the literal names are removed. A test that makes another such name should add it here.
    ~DeviceNameTest() override {
        for (const char* n : {"multi/aux.dat", "multi/mypatch/aux.dat", "multi/mypatch/Con.txt",
                              "multi/sub/com1.txt", "multi/mypatch/sub/com1.txt"})
            removeliteral(dir, n);
    }
    // Names and reasons are parallel lists, paired by index. Sorting goes by byte, so capitals
    // come first: NUL stands before aux.dat in the expected lists.
    std::vector<std::string> failed(const store::SwitchReport& report) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < report.fails.size(); ++i)
            lines.push_back(report.fails[i] + " (" + store::words(report.reasons[i]) + ")");
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // A row reads as fate, name and, where there is one, the reason in brackets. It is sorted as a
    // whole, so the fate's name decides first.
    std::vector<std::string> planned(Direction direction) {
        std::vector<std::string> rows;
        for (const auto& row : store::makeplan(p, patch(), direction, true).rows)
            rows.push_back(
                std::string(store::fatename(row.entry.fate)) + " " + row.entry.name +
                (row.entry.reason.empty() ? "" : " (" + store::words(row.entry.reason) + ")"));
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// Starts with a space because it is appended straight to the name; plan and report must agree on
// these words.
const std::string notallowed = " (name not allowed on Windows)";

TEST_F(DeviceNameTest, AWholeFolderPatchNamesThemAndCopiesTheRest) {
    // The two names show that neither an extension nor the letter case keeps a name from counting
    // as a device's.
    makeliteral(dir, "multi/mypatch/aux.dat", "patch aux");
    makeliteral(dir, "multi/mypatch/Con.txt", "patch con");
    patchfile("plain.dat", "plain");
    makeliteral(dir, "multi/aux.dat", "game aux");
    EXPECT_EQ(planned(Direction::on), (std::vector<std::string>{
                                          "fails Con.txt" + notallowed,
                                          "fails aux.dat" + notallowed,
                                          "new plain.dat",
                                      }));
    auto report = run(Direction::on);
    EXPECT_EQ(failed(report),
              (std::vector<std::string>{"Con.txt" + notallowed, "aux.dat" + notallowed}));
    EXPECT_EQ(dir.read("multi/plain.dat"), "plain");
    // The patch has its own aux.dat with other contents, so an overwritten file would show here.
    EXPECT_EQ(readliteral(dir, "multi/aux.dat"), "game aux");
    EXPECT_EQ(readliteral(dir, "multi/Con.txt"), "<none>");
    // The marker is written although two names failed.
    EXPECT_TRUE(intarget("mypatch.act"));
}

TEST_F(DeviceNameTest, ListedNamesFailInBothDirectionsAndAreNeverOpened) {
    // The target subfolder has to exist, or com1.txt could fail for want of its folder and not for
    // its name.
    dir.folder("multi/sub");
    makeliteral(dir, "multi/mypatch/aux.dat", "patch aux");
    makeliteral(dir, "multi/mypatch/sub/com1.txt", "patch com1");
    patchfile("plain.dat", "plain");
    // NUL has no file in the patch, yet it is expected to fail for its name and not as missing. In
    // sub\com1.txt the device name is only the last part of the path.
    list("aux.dat\r\nplain.dat\r\nsub\\com1.txt\r\nNUL\r\n");
    const std::vector<std::string> fails = {"NUL" + notallowed, "aux.dat" + notallowed,
                                            "sub\\com1.txt" + notallowed};
    // Both plans are made before anything is switched, which is why plain.dat counts as absent
    // when turning off.
    for (Direction d : {Direction::on, Direction::off}) {
        std::vector<std::string> rows = {"fails NUL" + notallowed, "fails aux.dat" + notallowed,
                                         "fails sub\\com1.txt" + notallowed,
                                         d == Direction::on ? "new plain.dat" : "absent plain.dat"};
        // Needed for the off direction, where "absent plain.dat" sorts ahead of the rows that
        // begin with "fails".
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(planned(d), rows);
    }
    EXPECT_EQ(failed(run(Direction::on)), fails);
    EXPECT_EQ(dir.read("multi/plain.dat"), "plain");
    EXPECT_EQ(readliteral(dir, "multi/sub/com1.txt"), "<none>");

    // The game's own file of such a name is there: status and Turn OFF read past it.
    makeliteral(dir, "multi/aux.dat", "game aux");
    auto status = store::patchstatus(p, dir.str() + "multi/", true);
    ASSERT_EQ(status.size(), 1u);
    // Only plain.dat counts as intact; aux.dat does not, although both patch and game have a file
    // of that name.
    EXPECT_EQ(status[0].intact, 1);
    EXPECT_EQ(failed(run(Direction::off)), fails);
    EXPECT_FALSE(intarget("plain.dat"));
    EXPECT_EQ(readliteral(dir, "multi/aux.dat"), "game aux");
    // The marker goes even though three names were reported as failed, since the file that was
    // copied is gone.
    EXPECT_FALSE(intarget("mypatch.act"));
}

}  // namespace
}  // namespace vantelo::testing
