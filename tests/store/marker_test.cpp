/*
 * Feeds tables of text to the two readers behind a patch's marker. One turns a stamp into a time,
 * or into nothing if a field is out of range; the other splits an activation line into path and
 * stamp. A text may be one line and still lack a path or a valid stamp, so these results are
 * checked apart.
 */
#include <gtest/gtest.h>

#include "store/marker.h"

namespace vantelo::store {
namespace {

TEST(MarkerStampTest, DayComesBeforeMonthAndEveryFieldIsInRange) {
    struct Case {
        const char* stamp;
        bool parses;
        // The defaults let rows that must not parse leave their numbers out.
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    };
    // Fields run year, day, month, so "2004-21-03" is 21 March. 2100 divides by 100 but not by
    // 400, so it is no leap year and has no 29 February.
    const Case cases[] = {
        {"2004-21-03--14-05-09", true, 2004, 3, 21, 14, 5, 9},
        {"2026-05-12--00-00-00", true, 2026, 12, 5, 0, 0, 0},  // 5 December, not 12 May
        {"2024-29-02--23-59-59", true, 2024, 2, 29, 23, 59, 59},
        {"2004-03-21--14-05-09", false},  // month 21: the order of other tools
        {"2023-29-02--10-00-00", false},  // 2023 had no 29 February
        {"2100-29-02--10-00-00", false},
        {"2004-31-04--10-00-00", false},
        {"2004-00-01--10-00-00", false},
        {"2004-21-03--24-00-00", false},
        {"2004-21-03--14-60-09", false},
        {"2004-21-03-14-05-09", false},
        {"2004-21-03--14-05-0x", false},
        {"2004-21-03--14-05-090", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        auto t = parsestamp(c.stamp);
        ASSERT_EQ(t.has_value(), c.parses);
        // Rejected rows stop here, as there is no time to read from.
        if (!t) continue;
        EXPECT_EQ(t->year, c.year);
        EXPECT_EQ(t->month, c.month);
        EXPECT_EQ(t->day, c.day);
        EXPECT_EQ(t->hour, c.hour);
        EXPECT_EQ(t->minute, c.minute);
        EXPECT_EQ(t->second, c.second);
    }
    // The output puts the month first: day 05 of month 12 becomes "12-05".
    EXPECT_EQ(isotime(*parsestamp("2026-05-12--07-08-09")), "2026-12-05 07:08:09");
}

TEST(MarkerLineTest, OneLineWithItsPathAndStamp) {
    const std::string line =
        "patch activated from path:sub\\p\\..\\p.act at time:2004-21-03--14-05-09";
    struct Case {
        std::string bytes;
        bool oneline;
        const char* path;
        bool stamp;
    };
    // CR LF, LF alone or no line end are all accepted once; a further line end, even with nothing
    // after it, makes the text more than one line. The path comes back as written, with its ".."
    // unresolved.
    const Case cases[] = {
        {line + "\r\n", true, "sub\\p\\..\\p.act", true},
        {line, true, "sub\\p\\..\\p.act", true},
        {line + "\n", true, "sub\\p\\..\\p.act", true},
        // A path holding the middle text itself: the last one counts.
        {"patch activated from path:a at time:b at time:2004-21-03--14-05-09\r\n", true,
         "a at time:b", true},
        {line + "\r\n" + line + "\r\n", false, "", false},
        {line + "\r\n\r\n", false, "", false},
        {"", false, "", false},
        {"\r\n", false, "", false},
        {"patch activated from path:p.act at time:yesterday\r\n", true, "p.act", false},
        {"something else\r\n", true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        MarkerLine m = readmarkerline(c.bytes);
        EXPECT_EQ(m.oneline, c.oneline);
        EXPECT_EQ(m.path, c.path);
        EXPECT_EQ(m.when.has_value(), c.stamp);
    }
}

}  // namespace
}  // namespace vantelo::store
