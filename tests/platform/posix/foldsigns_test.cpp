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

}  // namespace
}  // namespace vantelo::testing
