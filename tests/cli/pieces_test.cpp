// The pieces of vantelo-cli that its outside checks (cli_test.sh) cannot pin down well:
// the command line, JSON for names that are not UTF-8, and the progress line.
#include <gtest/gtest.h>

#include "cli/commandline.h"
#include "cli/output.h"
#include "cli/progress.h"

namespace vantelo::cli {
namespace {

// Checks three parts that work without a game folder: parsecommandline, jsonname and Progress. The
// first two are tables of input and expected result, run row by row under a trace that names the
// row. Progress gets its output and its clock as functions from the ProgressTest fixture, so a
// test moves time by assigning `now` and reads what would reach the terminal from `out`.
TEST(CommandLineTest, OptionsAnywhereDashDashEndsThemUnknownOnesAreUsageErrors) {
    struct Case {
        std::vector<std::string> words;
        int status;  // -1: there is work
        Command command = SwitchWords{};
    };
    using store::Direction;
    const Case cases[] = {
        {{"on", "p"}, -1, SwitchWords{Direction::on, "p"}},
        {{"on", "p", "--no-cautious"}, -1, SwitchWords{Direction::on, "p", false}},
        {{"off", "--no-cautious", "p"}, -1, SwitchWords{Direction::off, "p", false}},
        {{"on", "--", "-p"}, -1, SwitchWords{Direction::on, "-p"}},
        {{"on", "--no-cautious", "--", "--json"}, -1, SwitchWords{Direction::on, "--json", false}},
        {{"plan", "off", "p", "--json"}, -1, PlanWords{Direction::off, "p", true, true}},
        {{"plan", "--json", "on", "--no-cautious", "p"}, -1, PlanWords{Direction::on, "p", false, true}},
        {{"status", "--json"}, -1, StatusWords{true, true}},
        {{"conflicts"}, -1, ConflictsWords{}},
        // The patch folder forgotten: never a folder named after the option.
        {{"on", "--no-cautious"}, 64},
        {{"off", "--no-cautious"}, 64},
        {{"on", "--cautious", "p"}, 64},
        {{"on", "-x", "p"}, 64},
        {{"on", "p", "q"}, 64},
        {{"on", "p", "--json"}, 64},  // on and off print messages, not JSON
        {{"plan", "sideways", "p"}, 64},
        {{"plan", "on"}, 64},
        {{"status", "extra"}, 64},
        {{"list"}, 64},
        {{"sideways", "p"}, 64},
        {{}, 64},
        {{"--help"}, 0},
        {{"plan", "--help"}, 0},
        {{"--version"}, 0},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& w : c.words) joined += "[" + w + "]";
        SCOPED_TRACE(joined);
        // Made anew for each row, so that nothing parsed by an earlier row can pass for this one's
        // result.
        Command command;
        int status = parsecommandline(c.words, command);
        EXPECT_EQ(status, c.status);
        if (status != -1 || c.status != -1) continue;
        EXPECT_TRUE(command == c.command) << "verb " << command.index() << ", expected "
                                          << c.command.index();
    }
}

TEST(CommandLineTest, ConflictsTakesAnyNumberOfFoldersAndListItsMask) {
    Command command;
    // Both calls fill the same Command; the checks below look at what the second one, which
    // succeeds, left in it.
    ASSERT_EQ(parsecommandline({"conflicts", "a", "--json", "-b", "--", "-c"}, command), 64);
    ASSERT_EQ(parsecommandline({"conflicts", "a", "--json", "b", "--", "-c"}, command), -1);
    ASSERT_TRUE(std::holds_alternative<ConflictsWords>(command));
    EXPECT_EQ(std::get<ConflictsWords>(command).folders,
              (std::vector<std::string>{"a", "b", "-c"}));
    EXPECT_TRUE(std::get<ConflictsWords>(command).json);
    Command list;
    ASSERT_EQ(parsecommandline({"list", "multi/*.act"}, list), -1);
    ASSERT_TRUE(std::holds_alternative<ListWords>(list));
    EXPECT_EQ(std::get<ListWords>(list).mask, "multi/*.act");
}

TEST(JsonNameTest, UTF8StaysAStringOtherBytesKeepEveryByte) {
    EXPECT_EQ(jsonname("sky.cfg"), Json("sky.cfg"));
    EXPECT_EQ(jsonname("h\xC3\xA9t\xE2\x82\xAC\xF0\x9F\x8E\xAE"),
              Json("h\xC3\xA9t\xE2\x82\xAC\xF0\x9F\x8E\xAE"));
    EXPECT_EQ(jsonname(""), Json(""));
    // `text` is the readable form with U+FFFD for the bytes that are no UTF-8; nullptr marks a row
    // whose bytes are valid, for which a plain JSON string is expected.
    struct Case {
        std::string bytes;
        const char* hex;
        const char* text;
    };
    // The literal with \xFF is split because a hex escape takes in each hex digit that follows,
    // and b is one. The row with a NUL passes its length, 3, as the string would otherwise end
    // after "a".
    const Case cases[] = {
        {"a\xFF" "b", "61ff62", "a\xEF\xBF\xBD" "b"},
        {"caf\xE9", "636166e9", "caf\xEF\xBF\xBD"},               // Windows-1252
        {"\xC0\xAF", "c0af", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong "/"
        {"\xED\xA0\x80", "eda080", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80", "f4908080",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},   // above U+10FFFF
        {"\xC3", "c3", "\xEF\xBF\xBD"},                            // cut short
        {std::string("a\0b", 3), "610062", nullptr},               // valid, stays a string
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        Json j = jsonname(c.bytes);
        if (!c.text) {
            EXPECT_EQ(j, Json(c.bytes));
            continue;
        }
        // The hex carries the exact bytes, while the text may look the same for different names:
        // \xC0\xAF becomes c0af beside two replacement characters.
        EXPECT_EQ(j, (Json{{"hex", c.hex}, {"text", c.text}}));
        // dump() throws on a string that is not UTF-8, so this shows that the replaced text can be
        // printed.
        EXPECT_NO_THROW((void)j.dump());
    }
}

class ProgressTest : public ::testing::Test {
protected:
    // Both functions hold `this` and read the fixture's fields at the time of the call, so a
    // change to `now` after make() counts. The Progress must not outlive the fixture.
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
    // 100.5 and 100 are exact as doubles, so this is the half second itself: the limit counts as
    // reached.
    now = 100.5;
    p.update(10, 200);
    EXPECT_EQ(out, "\r10 of 200 names");
    // 0.05 seconds after the last drawn line, under the tenth that must pass; at 100.7 it is 0.2
    // and the line is drawn.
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
    // "200 of 200 names" has 16 characters: blanks cover them, and the second \r puts the cursor
    // back at the start.
    EXPECT_EQ(out, "\r" + std::string(16, ' ') + "\r");
    out.clear();
    p.clear();
    EXPECT_EQ(out, "") << "nothing left to clear";
}

// "1000 of 1000 names" is 18 characters and "5 of 10 names" 13, so 5 blanks are needed to cover
// the end of the old line.
TEST_F(ProgressTest, AShorterLinePadsOutTheLongerOne) {
    Progress p = make(true);
    now = 101;
    p.update(1000, 1000);
    out.clear();
    now = 102;
    p.update(5, 10);
    EXPECT_EQ(out, "\r5 of 10 names" + std::string(5, ' '));
}

// The clock is far past the half second and the second update is a last count, so only the
// disabled state can keep the output empty, also for clear().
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
