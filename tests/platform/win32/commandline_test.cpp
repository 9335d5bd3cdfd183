// How the backend splits the process command line into arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/platform.h"

namespace {

using vantelo::platform::win32::splitcommandline;

struct Split {
    const char* line;
    std::vector<std::string> words;
};

class CommandLineSplit : public ::testing::TestWithParam<Split> {};

TEST_P(CommandLineSplit, GivesTheWords) {
    EXPECT_EQ(splitcommandline(GetParam().line), GetParam().words) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineSplit,
    ::testing::Values(
        Split{"", {}}, Split{"   \t ", {}}, Split{"tool.exe", {"tool.exe"}},
        Split{"tool.exe a b", {"tool.exe", "a", "b"}},
        // Runs of blanks, tabs included, separate once; blanks at either end add nothing.
        Split{"  tool.exe \t a   b  ", {"tool.exe", "a", "b"}},
        Split{"\"C:\\Program Files\\Tool\\tool.exe\" mypatch",
              {"C:\\Program Files\\Tool\\tool.exe", "mypatch"}},
        Split{"tool \"my patch\" other", {"tool", "my patch", "other"}},
        // Quotes in the middle of a word join the stretches and vanish.
        Split{"tool a\"b c\"d", {"tool", "ab cd"}}, Split{"tool \"a\"\"b\"", {"tool", "ab"}},
        // An unclosed quote keeps everything to the end.
        Split{"tool \"open  end", {"tool", "open  end"}},
        // A quoted empty stretch is a word of its own, an empty one.
        Split{"tool \"\" x", {"tool", "", "x"}},
        // Backslashes are plain characters, also before a quote.
        Split{"tool sub\\mypatch\\ \"a\\\" b", {"tool", "sub\\mypatch\\", "a\\", "b"}},
        // Bytes of the ANSI code page pass through.
        Split{"tool caf\xe9 \xe9t\xe9", {"tool", "caf\xe9", "\xe9t\xe9"}}));

}  // namespace
