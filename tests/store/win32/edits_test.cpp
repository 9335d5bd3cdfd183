// Turn OFF while the game saves files by name, on Windows, where a name is deleted where it
// stands while it is held: every save stays, made before the look, while it is held (the
// game's open finds the file in use, and the game tries again) or after.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/wide.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Phase;

class EditsTest : public ::testing::Test, public GameFolder {};

// Writes the file by name as a game's C library does, trying again while the switch holds
// it.
void save(const std::string& path, const std::string& text) {
    for (;;) {
        HANDLE file = CreateFileW(platform::win32::widen(path).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            Sleep(0);
            continue;
        }
        DWORD written = 0;
        const BOOL wrote =
            WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
        if (wrote && written == text.size()) return;
    }
}

TEST_F(EditsTest, TurnOffWhileEveryFileIsSavedLosesNoSave) {
    constexpr int n = 200;
    // From the commit on: the names go at the drop that follows it.
    ASSERT_TRUE(turnoffwhilesaving(n, Phase::committing, [this](int i) {
        save(dir.str() + "multi\\e" + std::to_string(i) + ".dat", "saved by the game");
    }));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(dir.read("multi/e" + std::to_string(i) + ".dat"), "saved by the game") << i;
    EXPECT_FALSE(intarget("mypatch.act"));
    EXPECT_FALSE(intarget(".mypatch.journal"));
}

}  // namespace
}  // namespace vantelo::testing
