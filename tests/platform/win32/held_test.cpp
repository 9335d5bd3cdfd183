// What each call says of a name another process holds open: the system's sharing
// violation, whatever bare "access denied" the call itself met (a replacing move over an
// open file gives that one).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win32/platform.h"
#include "tests/support/gameholds.h"
#include "tests/support/tempdir.h"

namespace vantelo::testing {
namespace {

// The other process's part, when a case below starts it.
TEST(GameHoldsProbe, Hold) {
    if (!holdasasked()) GTEST_SKIP() << "run by the cases that hold a file";
}

TEST(Held, EachCallOnAHeldNameSaysItIsInUse) {
    struct Case {
        const char* what;
        std::function<platform::Status(platform::Platform&, const std::string& folder)> call;
    } cases[] = {
        {"copied onto",
         [](auto& fs, auto& d) { return fs.copyfile(d + "other.dat", d + "held.dat"); }},
        {"deleted", [](auto& fs, auto& d) { return fs.deletefile(d + "held.dat"); }},
        {"moved away",
         [](auto& fs, auto& d) { return fs.movefile(d + "held.dat", d + "aside.dat", false); }},
        {"moved onto",
         [](auto& fs, auto& d) { return fs.movefile(d + "other.dat", d + "held.dat", true); }},
    };
    platform::win32::Win32Platform fs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        d.file("held.dat", "held");
        d.file("other.dat", "other");
        GameHolds game(d.str() + "held.dat");
        ASSERT_TRUE(game.holding());
        EXPECT_EQ(c.call(fs, d.str()).code(), platform::error_sharing_violation);
        EXPECT_EQ(d.read("held.dat"), "held");
        EXPECT_EQ(d.read("other.dat"), "other");
        EXPECT_FALSE(d.exists("aside.dat"));
    }
}

}  // namespace
}  // namespace vantelo::testing
