// The program's own path, its arguments and the clock.
#include <ctime>

#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

// Checks what the platform reports about its own process: the executable's path, the local time
// and the argument words. The path and clock cases use the platform the table hands them, while
// the argument case builds its own from a made-up argv. The clock case compares against localnow,
// an independent reading through the C library, taken on both sides of the call.
platform::LocalTime localnow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool same(const platform::LocalTime& a, const platform::LocalTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

const PlatformCase cases[] = {
    {"ProgramPathNamesTheRunningExecutable",
     [](const TempDir& d, Platform& fs) {
         std::string p = fs.programpath();
         ASSERT_FALSE(p.empty());
         EXPECT_TRUE(std::filesystem::path(p).is_absolute()) << p;
         EXPECT_TRUE(fs.fileexists(p)) << p;
         // Asked from elsewhere, the answer stays the same.
         incurrent(d.path(), [&] { EXPECT_EQ(fs.programpath(), p); });
     }},
    {"ClockGivesLocalTimeToTheSecond",
     [](const TempDir&, Platform& fs) {
         // Taken between two readings of the C library's clock; equal to one of them
         // unless the second changed twice in between.
         auto a = localnow();
         auto t = fs.now();
         auto b = localnow();
         EXPECT_TRUE(same(t, a) || same(t, b)) << t.year << "-" << t.month << "-" << t.day << " "
                                               << t.hour << ":" << t.minute << ":" << t.second;
     }},
#ifndef _WIN32
    {"ArgumentsAreArgvsWords",
     [](const TempDir&, Platform&) {
         char prog[] = "/some/where/prog", one[] = "one", two[] = "two words", empty[] = "";
         char* argv[] = {prog, one, two, empty, nullptr};
         auto fs = platform::makeplatform(4, argv);
         // The program's own word is not counted, so four words give 3, yet argument(0) still
         // returns it.
         EXPECT_EQ(fs->argcount(), 3);
         EXPECT_EQ(fs->argument(0), "/some/where/prog");
         EXPECT_EQ(fs->argument(1), "one");
         EXPECT_EQ(fs->argument(2), "two words");
         EXPECT_EQ(fs->argument(3), "");
         // An index out of range gives the same empty string as the empty word at 3; only argcount
         // tells them apart.
         EXPECT_EQ(fs->argument(4), "");
         EXPECT_EQ(fs->argument(-1), "");
         // argv[0] is made up here, so the path has to come from somewhere other than the
         // arguments.
         EXPECT_NE(fs->programpath(), "/some/where/prog");
         char* none[] = {prog, nullptr};
         EXPECT_EQ(platform::makeplatform(1, none)->argcount(), 0);
     }},
#endif
};

// casename makes each case's name part of a test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Process, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
