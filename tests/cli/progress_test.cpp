// The progress line on a terminal: late, rewritten in place, at most ten times a second,
// cleared at the end.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cli/progress.h"

namespace vantelo::cli {
namespace {

class ProgressTest : public ::testing::Test {
protected:
    Progress make(bool enabled) {
        return Progress(
            enabled, [this](std::string_view s) { out += s; }, [this] { return now; });
    }
    double now = 100;
    std::string out;
};

TEST_F(ProgressTest, ShownAfterHalfASecondRewrittenInPlaceAndCleared) {
    Progress p = make(true);
    p.update(1, 200);
    now = 100.4;
    p.update(5, 200);
    EXPECT_EQ(out, "") << "nothing before half a second";
    now = 100.5;
    p.update(10, 200);
    EXPECT_EQ(out, "\r10 of 200 names");
    now = 100.55;
    p.update(11, 200);
    EXPECT_EQ(out, "\r10 of 200 names") << "at most ten lines a second";
    now = 100.7;
    p.update(100, 200);
    EXPECT_EQ(out, "\r10 of 200 names\r100 of 200 names");
    now = 100.71;
    p.update(200, 200);  // the last count is always drawn
    EXPECT_EQ(out, "\r10 of 200 names\r100 of 200 names\r200 of 200 names");
    out.clear();
    p.clear();
    EXPECT_EQ(out, "\r" + std::string(16, ' ') + "\r");
    out.clear();
    p.clear();
    EXPECT_EQ(out, "") << "nothing left to clear";
}

TEST_F(ProgressTest, AShorterLinePadsOutTheLongerOne) {
    Progress p = make(true);
    now = 101;
    p.update(1000, 1000);
    out.clear();
    now = 102;
    p.update(5, 10);
    EXPECT_EQ(out, "\r5 of 10 names" + std::string(5, ' '));
}

TEST_F(ProgressTest, NeverWhenNotATerminal) {
    Progress p = make(false);
    now = 1000;
    p.update(1, 2);
    p.update(2, 2);
    p.clear();
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace vantelo::cli
