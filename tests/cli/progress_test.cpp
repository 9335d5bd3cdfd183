// The progress line on a terminal: late, rewritten in place with its phase, at most ten
// times a second but each phase's first and last count drawn, cleared at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/progress.h"
#include "store/switching.h"

namespace vantelo::cli {
namespace {

using store::Phase;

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
    struct Step {
        double at;
        Phase phase;
        std::size_t done, total;
        const char* drawn;  // the line drawn, nullptr for none
    };
    const Step steps[] = {
        {0.0, Phase::deciding, 1, 200, nullptr},  // nothing before half a second
        {0.4, Phase::deciding, 5, 200, nullptr},
        {0.5, Phase::deciding, 10, 200, "deciding 10 of 200 names"},
        {0.55, Phase::deciding, 11, 200, nullptr},  // at most ten lines a second
        {0.56, Phase::deciding, 200, 200, "deciding 200 of 200 names"},  // a phase's last
        {0.57, Phase::preparing, 0, 1, "preparing 0 of 1 name"},         // and first
        {0.58, Phase::preparing, 1, 1, "preparing 1 of 1 name"},
        {0.59, Phase::committing, 0, 200, "putting in place 0 of 200 names"},
        {0.62, Phase::committing, 100, 200, nullptr},
        {0.7, Phase::committing, 150, 200, "putting in place 150 of 200 names"},
    };
    Progress p = make(true);
    std::size_t widest = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        now = 100 + s.at;
        out.clear();
        p.update(s.phase, s.done, s.total);
        if (!s.drawn) {
            EXPECT_EQ(out, "");
            continue;
        }
        // A shorter line pads out the longer one before it.
        const std::string line = s.drawn;
        EXPECT_EQ(out,
                  "\r" + line + std::string(widest > line.size() ? widest - line.size() : 0, ' '));
        widest = std::max(widest, line.size());
    }
    out.clear();
    p.clear();
    EXPECT_EQ(out, "\r" + std::string(widest, ' ') + "\r");
    out.clear();
    p.clear();
    EXPECT_EQ(out, "") << "nothing left to clear";
}

TEST_F(ProgressTest, AShorterLinePadsOutTheLongerOne) {
    Progress p = make(true);
    now = 101;
    p.update(Phase::committing, 1000, 1000);
    out.clear();
    now = 102;
    p.update(Phase::committing, 5, 10);
    EXPECT_EQ(out, "\rputting in place 5 of 10 names" + std::string(5, ' '));
}

TEST_F(ProgressTest, NeverWhenNotATerminal) {
    Progress p = make(false);
    now = 1000;
    p.update(Phase::deciding, 1, 2);
    p.update(Phase::committing, 2, 2);
    p.clear();
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace vantelo::cli
