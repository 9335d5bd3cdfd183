// The Win32 collation on bytes of the ANSI code page (1252 here): case folds for accented
// letters too, and sort keys agree with compare() also where the system's own do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/platform.h"

namespace {

int sign(int v) { return v < 0 ? -1 : v > 0; }

TEST(Win32Collation, AccentedLettersFoldAndKeepTheirAccent) {
    vantelo::platform::win32::Win32Platform fs;
    struct {
        std::string a, b;
        int order;
    } rows[] = {
        {"\xc9t\xe9", "\xe9T\xc9", 0},  // Été, éTÉ: case only
        {"e", "\xe9", -1},              // the accent counts
        {"\xe9", "f", -1},              // é sorts among the e's, before f
        {"r\xe9sum\xe9", "resume", 1},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(sign(fs.compare(r.a, r.b)), r.order) << r.a << " / " << r.b;
        EXPECT_EQ(sign(fs.collationkey(r.a).compare(fs.collationkey(r.b))), r.order)
            << r.a << " / " << r.b;
    }
}

// Every pair of a set of awkward names: the key order is compare()'s, equality included.
TEST(Win32Collation, KeysAgreeWithCompareOnEveryPair) {
    vantelo::platform::win32::Win32Platform fs;
    const std::vector<std::string> names = {
        "",
        "\xad",
        std::string(1, '\0'),
        std::string("a\0b", 3),
        "\x01",
        "a",
        "A",
        "a\xad",
        "a-",
        "a'",
        "-",
        "'",
        " ",
        "a b",
        "co-op",
        "coop",
        "co'op",
        "\xc9",
        "\xe9",
        "e",
        "\xdf",
        "ss",
        "\xe6",
        "ae",
        "\x8a",
        "\x9a",
        "\xff",
        "\xa0x",
        "b10",
        "b2",
        "_x",
        "~x",
    };
    for (const auto& a : names) {
        for (const auto& b : names) {
            int byname = sign(fs.compare(a, b));
            int bykey = sign(fs.collationkey(a).compare(fs.collationkey(b)));
            EXPECT_EQ(bykey, byname)
                << testing::PrintToString(a) << " / " << testing::PrintToString(b);
        }
    }
}

}  // namespace
