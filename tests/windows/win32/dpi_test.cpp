// The windows at other dots per inch than the layout's 96: every control at its scaled
// place, every caption inside its control in the font the control uses, list items at
// least as high as that font's line. Each window is checked at the DPI the system gives
// it and again after each move to a monitor of another DPI (WM_DPICHANGED).
// tests/wine/dpi.sh runs this under Wine at 96, 120, 144 and 192 dots per inch, naming
// the one it set in VANTELO_DPI.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/windows/win32/uifixture.h"
#include "windows/layout.h"
#include "windows/win32/window.h"

namespace w32 = vantelo::windows::win32;
namespace layout = vantelo::windows::layout;
using vantelo::testing::WindowTest;

namespace {

// The dots per inch the run was started at: VANTELO_DPI, else Windows' default.
int systemdpi() {
    const char* set = std::getenv("VANTELO_DPI");
    return set && *set ? std::atoi(set) : 96;
}

// The room a control's caption has inside its client area, at `dpi`: a push button
// loses its edge and focus rectangle (3 pixels at 96 on each side), a check box its box
// and the gap after it (13 and 4 pixels at 96).
RECT textroom(HWND control, layout::Kind kind, int dpi) {
    RECT room;
    GetClientRect(control, &room);
    const int inset = layout::scaled(3, dpi);
    if (kind == layout::Kind::button) InflateRect(&room, -inset, -inset);
    if (kind == layout::Kind::checkbox) room.left += layout::scaled(13 + 4, dpi);
    return room;
}

// The room the caption takes in the control's font: GetTextExtentPoint32's advances,
// widened to where its letters' ink reaches when it is drawn (a scalable font's last
// letter may reach beyond its advance).
SIZE extent(HWND control, const std::string& text) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    HDC screen = GetDC(control);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(control, screen);
    HGDIOBJ before = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    const int pad = 32, width = size.cx + 2 * pad, height = size.cy;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldbitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, pad, 0, text.data(), static_cast<int>(text.size()));
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    int left = pad, right = pad + size.cx;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    SelectObject(dc, oldbitmap);
    DeleteObject(bitmap);
    SelectObject(dc, before);
    DeleteDC(dc);
    return {right - left, size.cy};
}

struct Room {
    int pixels = 1 << 30;
    std::string where;
};

struct Margin {
    Room width, height;
    std::string grown;       // the labels that grew to their caption, and by how much
    int itemroom = 1 << 30;  // list item height less the font's line
};

void tighter(Room& room, int pixels, std::string_view where) {
    if (pixels < room.pixels) room = {pixels, std::string(where)};
}

// Checks the form's window and controls for `dpi`, and with `measure` each caption's fit;
// returns the smallest room left over by any caption, and by the list items.
Margin expectscaled(const w32::Window& window, const layout::Form& form, int dpi, bool measure) {
    Margin tightest;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const layout::Control& c = form.controls[i];
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi));
        HWND control = window.control(i);
        auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        LOGFONTA face{};
        EXPECT_TRUE(GetObjectA(font, sizeof face, &face));
        EXPECT_STREQ(face.lfFaceName, "MS Sans Serif");
        EXPECT_EQ(face.lfHeight, -layout::scaled(layout::fontheight, dpi));
        const RECT place = vantelo::testing::placeinparent(control);
        const layout::Rect want = layout::scaled(c.place, dpi);
        EXPECT_EQ(place.left, want.left);
        EXPECT_EQ(place.top, want.top);
        // A label grows to its caption where the font is wider; nothing else moves.
        if (c.kind == layout::Kind::label) {
            EXPECT_GE(place.right, want.right());
            EXPECT_GE(place.bottom, want.bottom());
            if (place.right > want.right())
                tightest.grown += " " + std::string(c.name) + " +" +
                                  std::to_string(place.right - want.right()) + " px";
        } else {
            EXPECT_EQ(place.right, want.right());
            EXPECT_EQ(place.bottom, want.bottom());
        }
        if (c.kind == layout::Kind::listbox) {
            const int item = static_cast<int>(SendMessageA(control, LB_GETITEMHEIGHT, 0, 0));
            const int line = w32::fontheight(font);
            EXPECT_GE(item, line);
            tightest.itemroom = std::min(tightest.itemroom, item - line);
            continue;
        }
        if (!measure) continue;
        const std::string caption = vantelo::testing::windowtext(control);
        const SIZE needs = extent(control, caption);
        const RECT room = textroom(control, c.kind, dpi);
        const int width = room.right - room.left - needs.cx;
        const int height = room.bottom - room.top - needs.cy;
        EXPECT_GE(width, 0) << "\"" << caption << "\" needs " << needs.cx << " pixels";
        EXPECT_GE(height, 0) << "\"" << caption << "\" needs " << needs.cy << " pixels";
        // A label's room is its caption's wherever it grew: no margin to tell of.
        if (c.kind == layout::Kind::label) continue;
        tighter(tightest.width, width, c.name);
        tighter(tightest.height, height, c.name);
    }
    return tightest;
}

void report(const char* window, int dpi, const Margin& margin) {
    std::cout << window << " at " << dpi << " dpi: tightest caption margins " << margin.width.pixels
              << " px wide (" << margin.width.where << "), " << margin.height.pixels << " px high ("
              << margin.height.where << ")";
    if (margin.itemroom != 1 << 30) std::cout << "; list item room " << margin.itemroom << " px";
    if (!margin.grown.empty()) std::cout << "; labels grown to their caption:" << margin.grown;
    std::cout << "\n";
}

// A move to a monitor of `dpi`, as the system tells it: the new DPI and the place it
// suggests, here the layout's place scaled.
void movetodpi(HWND window, const layout::Form& form, int dpi) {
    const layout::Rect outer = layout::scaled(form.place, dpi);
    RECT suggested{outer.left, outer.top, outer.right(), outer.bottom()};
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

void expectouter(HWND window, const layout::Form& form, int dpi) {
    RECT place;
    GetWindowRect(window, &place);
    const layout::Rect want = layout::scaled(form.place, dpi);
    EXPECT_EQ(place.left, want.left);
    EXPECT_EQ(place.top, want.top);
    // The system keeps a window within the size of the screen.
    if (want.width <= GetSystemMetrics(SM_CXMAXTRACK)) {
        EXPECT_EQ(place.right - place.left, want.width);
    }
    if (want.height <= GetSystemMetrics(SM_CYMAXTRACK)) {
        EXPECT_EQ(place.bottom - place.top, want.height);
    }
}

struct FormCase {
    const char* name;
    const layout::Form& form;
};

class DpiTest : public WindowTest {
protected:
    const w32::Window& windowof(const FormCase& f) {
        if (&f.form == &layout::mainform) return app->vantelo();
        return app->plistedit();
    }
};

const FormCase forms[] = {{"main window", layout::mainform}, {"editor", layout::editorform}};

TEST_F(DpiTest, TheWindowsTakeTheSystemsDpi) {
    make();
    // The hidden button is measured as well: it shows later at the same size.
    for (const FormCase& f : forms) {
        SCOPED_TRACE(f.name);
        const w32::Window& window = windowof(f);
        ASSERT_EQ(w32::windowdpi(window.hwnd()), systemdpi());
        expectouter(window.hwnd(), f.form, systemdpi());
        report(f.name, systemdpi(), expectscaled(window, f.form, systemdpi(), true));
    }
}

// The captions are measured back at the system's DPI only: Wine picks a bitmap font's
// size by the system's DPI, whatever the window's (dpi.sh measures at each of the four).
TEST_F(DpiTest, AMoveToAnotherMonitorScalesAgain) {
    show();
    for (const FormCase& f : forms) {
        SCOPED_TRACE(f.name);
        const w32::Window& window = windowof(f);
        for (int dpi : {120, 144, 192, 96, systemdpi()}) {
            movetodpi(window.hwnd(), f.form, dpi);
            expectouter(window.hwnd(), f.form, dpi);
            expectscaled(window, f.form, dpi, dpi == systemdpi());
        }
    }
}

// At 144 dots per inch a click lands where the item and the free area now are: on the
// second item, and at the scaled point between the two lists.
TEST_F(DpiTest, ClicksFollowTheScaledLayout) {
    folder("alpha");
    folder("beta");
    show();
    movetodpi(mainwindow(), layout::mainform, 144);
    vantelo::testing::clickitem(patchav(), 1);
    EXPECT_EQ(vantelo::testing::listselection(patchav()), 1);
    file("devadoveve.txt");
    // Covered at 96 by nothing, at 144 by nothing either: the gap between the lists.
    vantelo::testing::clickat(mainwindow(), {layout::scaled(252, 144), layout::scaled(100, 144)});
    loop();
    EXPECT_TRUE(IsWindowVisible(control("mkpflist")));
    EXPECT_EQ(vantelo::testing::listselection(patchav()), -1);
}

}  // namespace
