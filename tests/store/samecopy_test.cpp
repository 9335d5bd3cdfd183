/*
 * Checks on real files when a target file still counts as the copy of a patch file: the sizes must
 * agree, and then either the last-write times or the bytes.
 */
#include <gtest/gtest.h>

#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

TEST(StillTheCopy, SameSizeAndTimeOrSameSizeAndBytes) {
    struct Case {
        const char* what;
        std::string target;
        std::int64_t targettime;
        bool still;
    } cases[] = {
        {"as copied", "patch bytes", 1000, true},
        {"time rounded, same bytes", "patch bytes", 1002, true},
        {"same size, other bytes, other time", "PATCH BYTES", 1002, false},
        {"other size, same time", "patch bytes!", 1000, false},
    };
    TestPlatform p;
    for (const auto& c : cases) {
        TempDir d;
        d.file("patch/a.dat", "patch bytes");
        // Stamped after the write, which sets a time of its own.
        d.stamp("patch/a.dat", 1000);
        d.file("a.dat", c.target);
        d.stamp("a.dat", c.targettime);
        EXPECT_EQ(store::stillthecopy(p, d.str() + "patch\\a.dat", d.str() + "a.dat"), c.still)
            << c.what;
    }
    // A folder under the target's name and a patch file that does not exist both have to answer
    // false, not throw.
    TempDir d;
    d.file("patch/a.dat", "x");
    d.folder("a.dat");
    EXPECT_FALSE(store::stillthecopy(p, d.str() + "patch\\a.dat", d.str() + "a.dat"));
    EXPECT_FALSE(store::stillthecopy(p, d.str() + "patch\\none.dat", d.str() + "patch\\a.dat"));
}

}  // namespace
}  // namespace vantelo::testing
