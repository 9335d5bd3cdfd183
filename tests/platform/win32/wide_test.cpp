// The one conversion between the program's text and the wide calls: UTF-8 both ways, any
// name the system can hold back as it was, code page text where the bytes are not UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/wide.h"

namespace {

using vantelo::platform::win32::fromcodepage;
using vantelo::platform::win32::incodepage;
using vantelo::platform::win32::narrow;
using vantelo::platform::win32::widen;

TEST(Wide, Utf8BothWays) {
    struct {
        std::string text;
        std::wstring wide;
    } rows[] = {
        {"", L""},
        {"plain.txt", L"plain.txt"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"\xC5\x82\x61tka", L"\x0142"
                            L"atka"},                 // łatka
        {"\xD1\x84\xE3\x83\x91", L"\x0444\x30D1"},    // фパ
        {"\xF0\x9F\x8E\xAE", L"\xD83C\xDFAE"},        // beyond 16 bits: a pair
        {"\xED\xA0\x80x", std::wstring(L"\xD800x")},  // a lone high surrogate
        {"x\xED\xBF\xBF", std::wstring(L"x\xDFFF")},  // a lone low one
    };
    for (const auto& r : rows) {
        EXPECT_EQ(widen(r.text), r.wide) << r.text;
        EXPECT_EQ(narrow(r.wide), r.text) << r.text;
    }
}

// Stretches that are not UTF-8 are text of the ANSI code page (1252 under the test run),
// so that an older version's list still names its files; the UTF-8 around them stays.
TEST(Wide, BytesThatAreNotUtf8AreCodePageText) {
    struct {
        std::string text;
        std::wstring wide;
    } rows[] = {
        {"caf\xE9", L"caf\x00E9"},
        {"\x80\x9F", L"\x20AC\x0178"},
        {"\xC5\x82/caf\xE9/\xC5\x82", L"\x0142/caf\x00E9/\x0142"},
        {"\xC0\xAF", L"\x00C0\x00AF"},                      // an overlong form is no UTF-8
        {"\xE3\x83", L"\x00E3\x0192"},                      // cut short
        {"\xF4\x90\x80\x80", L"\x00F4\x0090\x20AC\x20AC"},  // above U+10FFFF
    };
    for (const auto& r : rows) EXPECT_EQ(widen(r.text), r.wide) << r.text;
}

// A whole text of the code page, whatever stretches of it would pass for UTF-8.
TEST(Wide, FromCodePage) {
    EXPECT_EQ(fromcodepage("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(fromcodepage("\xC3\xA9"), "\xC3\x83\xC2\xA9");  // Ã©, not é
    EXPECT_EQ(fromcodepage(""), "");
}

TEST(Wide, InCodePageOnlyWhereEveryCharacterFits) {
    EXPECT_EQ(incodepage("gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC"), std::string("gr\xFC\xDF"
                                                                             "e \x80"));
    EXPECT_EQ(incodepage(""), std::string());
    EXPECT_EQ(incodepage("caf\xE9"), std::string("caf\xE9"));  // code page text already
    // No look-alike stands in: ł is not l, the ideograph not "?".
    EXPECT_EQ(incodepage("\xC5\x82\x61tka"), std::nullopt);
    EXPECT_EQ(incodepage("\xE3\x83\x91"), std::nullopt);
}

}  // namespace
