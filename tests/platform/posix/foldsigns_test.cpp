// The signs × and ÷ sit among the letters of code page 1252 (0xD7 and 0xF7, 32 apart like
// capitals and small letters) but are no letters: neither is the other's case.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/posix/casefold.h"
#include "tests/support/tempdir.h"

namespace vantelo::testing {
namespace {

using platform::posix::foldname;

TEST(CaseFoldTest, TimesAndDivisionAreNoLetters) {
    struct Case {
        const char* name;
        const char* folded;
    } cases[] = {
        {"\xD7", "\xD7"},                  // × in the code page
        {"\xF7", "\xF7"},                  // ÷
        {"\xC9\xD7\xDE", "\xE9\xD7\xFE"},  // É and Þ are letters, × between them is not
        {"\xC3\x97", "\xC3\x97"},          // × in UTF-8
        {"\xC3\xB7", "\xC3\xB7"},          // ÷ in UTF-8
        {"\xC3\x89\xC3\x97", "\xC3\xA9\xC3\x97"},
    };
    for (const Case& c : cases) EXPECT_EQ(foldname(c.name), c.folded) << c.name;

    // As a lookup meets them: a file named × is not found as ÷.
    TempDir d;
    d.file("\xD7.txt", "times");
    static char name[] = "vantelo";
    static char* argv[] = {name, nullptr};
    auto fs = platform::makeplatform(1, argv);
    EXPECT_TRUE(fs->fileexists(d.str() + "\xD7.TXT"));
    EXPECT_FALSE(fs->fileexists(d.str() + "\xF7.txt"));
}

// A name that is not UTF-8 is found by its code page lowering, never as the UTF-8 name
// that the lowered bytes may spell.
TEST(CaseFoldTest, CodePageNamesNeverFoldIntoUtf8Names) {
    using platform::posix::foldkey;
    struct Case {
        const char* name;
        std::string key;
    } cases[] = {
        {"\xC3\x83\xA3", "\xFF\xE3\x83\xA3"},  // lowered, the bytes of U+30E3
        {"\xE3\x83\xA3", "\xE3\x83\xA3"},      // U+30E3 itself
        {"CAF\xC9", "\xFF"
                    "caf\xE9"},
        {"Caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(foldkey(c.name), c.key) << c.name;
    // Two code page names, one lowering into UTF-8 and one with a 0xFF of its own after
    // the same bytes, are two names.
    EXPECT_NE(foldkey("\xC5\xB1\xBA"), foldkey("\xC5\xB1\xBA\xFF"));

    // As a lookup meets them: the code page name is not found as the katakana.
    TempDir d;
    d.file("\xC3\x83\xA3.txt", "code page");
    static char name[] = "vantelo";
    static char* argv[] = {name, nullptr};
    auto fs = platform::makeplatform(1, argv);
    EXPECT_TRUE(fs->fileexists(d.str() + "\xC3\x83\xA3.TXT"));
    EXPECT_FALSE(fs->fileexists(d.str() + "\xE3\x83\xA3.txt"));
}

}  // namespace
}  // namespace vantelo::testing
