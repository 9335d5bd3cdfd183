// Both windows show the program's own icon, each size as it was drawn for that size: the
// large one in the taskbar and Alt+Tab, the small one in the title bar.
#include <gtest/gtest.h>
#include <windows.h>

#include "resources/resourceids.h"
#include "tests/support/iconpixels.h"
#include "tests/windows/win32/uifixture.h"

namespace t = vantelo::testing;

namespace {

using IconTest = t::WindowTest;

TEST_F(IconTest, BothWindowsCarryTheProgramsIconAtEachSize) {
    make();
    struct {
        int index;  // of the window class
        int width, height;
    } sizes[] = {
        {GCLP_HICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)},
        {GCLP_HICONSM, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)},
    };
    for (HWND window : {mainwindow(), editorwindow()}) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(size.index == GCLP_HICON ? "large" : "small");
            auto shown = reinterpret_cast<HICON>(GetClassLongPtrW(window, size.index));
            ASSERT_TRUE(shown);
            HICON drawn = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                        MAKEINTRESOURCEW(VANTELO_ICON), IMAGE_ICON,
                                                        size.width, size.height, LR_DEFAULTCOLOR));
            ASSERT_TRUE(drawn);
            const t::IconPixels expected = t::pixelsof(drawn);
            DestroyIcon(drawn);
            EXPECT_EQ(expected.width, size.width);
            EXPECT_EQ(t::pixelsof(shown), expected);
        }
    }
}

}  // namespace
