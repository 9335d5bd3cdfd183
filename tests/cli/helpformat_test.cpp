// The help wrapped to the terminal's width: rows go on under their description column,
// other lines under their own indentation, and nothing is lost.
#include <gtest/gtest.h>

#include <string>

#include "cli/helpformat.h"

namespace vantelo::cli {
namespace {

TEST(HelpFormatTest, LongLinesGoOnUnderTheirColumn) {
    struct Case {
        const char* what;
        std::string text, wrapped;
    };
    // Width 20, descriptions of rows from column 8.
    const Case cases[] = {
        {"fits", "short line\n  on    copy\n", "short line\n  on    copy\n"},
        {"exactly the width", "abcdefghi abcdefghij", "abcdefghi abcdefghij"},
        {"plain text, again and again", "one two three four five six seven eight",
         "one two three four\nfive six seven eight"},
        {"a row under its description", "  on    copy the files of the patch",
         "  on    copy the\n        files of the\n        patch"},
        {"an indented line under itself", "    words that run past the edge",
         "    words that run\n    past the edge"},
        {"a word longer than the room stays whole", "  on    abcdefghijklmnopqrstuvwxyz end",
         "  on    abcdefghijklmnopqrstuvwxyz\n        end"},
        {"blanks at the break go", "abcdefghij     klmnopqrstuvw", "abcdefghij\nklmnopqrstuvw"},
        {"empty lines kept", "\n\nabc\n", "\n\nabc\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(wraphelp(c.text, 20, 8), c.wrapped) << c.what;
}

}  // namespace
}  // namespace vantelo::cli
