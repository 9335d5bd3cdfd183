// The command line: options anywhere after the verb, "--" ending them, and every fault a
// usage error.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/commandline.h"

namespace vantelo::cli {
namespace {

// Feeds word lists to parsecommandline and checks both results: the status it returns and the
// Command variant it fills in. The status is -1 when there is work, 0 for --help and --version,
// and 64 for a usage error. The table compares a whole Command for each row with work, while the
// second test opens the variant to look at single fields.
TEST(CommandLineTest, OptionsAnywhereDashDashEndsThemUnknownOnesAreUsageErrors) {
    struct Case {
        std::vector<std::string> words;
        int status;  // -1: there is work
        // The default lets rows that expect 64 or 0 leave the command out; it is not compared for
        // them.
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
        {{"plan", "--json", "on", "--no-cautious", "p"},
         -1,
         PlanWords{Direction::on, "p", false, true}},
        {{"on", "-"}, -1, SwitchWords{Direction::on, "-"}},  // "-" is a name, not an option
        // "++" is a name too, wherever the options stand.
        {{"on", "++"}, -1, SwitchWords{Direction::on, "++"}},
        {{"conflicts", "++", "--json"}, -1, ConflictsWords{{"++"}, true, true}},
        {{"conflicts", "--json", "++", "b"}, -1, ConflictsWords{{"++", "b"}, true, true}},
        {{"off", "--force", "p"}, -1, SwitchWords{Direction::off, "p", true, true}},
        {{"off", "p", "--no-cautious", "--force"},
         -1,
         SwitchWords{Direction::off, "p", false, true}},
        {{"on", "--force", "p"}, 64},  // on has nothing to force
        {{"status", "--no-cautious"}, -1, StatusWords{false, false}},
        {{"conflicts", "--no-cautious", "a"}, -1, ConflictsWords{{"a"}, false, false}},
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
        // Brackets keep the word boundaries visible in a failure: on, --, -p reads [on][--][-p].
        for (const auto& w : c.words) joined += "[" + w + "]";
        SCOPED_TRACE(joined);
        Command command;
        int status = parsecommandline(c.words, command);
        EXPECT_EQ(status, c.status);
        // With a status other than -1 there is no command to compare, and a status that differs
        // has been reported just above.
        if (status != -1 || c.status != -1) continue;
        // Two equal numbers in the message mean the right verb with a wrong field, such as
        // cautious left on.
        EXPECT_TRUE(command == c.command)
            << "verb " << command.index() << ", expected " << c.command.index();
    }
}

TEST(CommandLineTest, ConflictsTakesAnyNumberOfFoldersAndListItsMask) {
    Command command;
    // -b stands before --, so it is taken for an unknown option. The next call drops that dash,
    // and -c, standing after --, is accepted as a folder.
    ASSERT_EQ(parsecommandline({"conflicts", "a", "--json", "-b", "--", "-c"}, command), 64);
    ASSERT_EQ(parsecommandline({"conflicts", "a", "--json", "b", "--", "-c"}, command), -1);
    // std::get throws on the wrong alternative, so the test stops here if the verb is not
    // conflicts.
    ASSERT_TRUE(std::holds_alternative<ConflictsWords>(command));
    EXPECT_EQ(std::get<ConflictsWords>(command).folders,
              (std::vector<std::string>{"a", "b", "-c"}));
    EXPECT_TRUE(std::get<ConflictsWords>(command).json);
    Command list;
    // The mask comes back as typed, its * not expanded.
    ASSERT_EQ(parsecommandline({"list", "multi/*.act"}, list), -1);
    ASSERT_TRUE(std::holds_alternative<ListWords>(list));
    EXPECT_EQ(std::get<ListWords>(list).mask, "multi/*.act");
}

}  // namespace
}  // namespace vantelo::cli
