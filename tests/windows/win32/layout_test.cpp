// The two windows as laid out: controls, places, captions, tooltips, font, tab order.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "tests/windows/win32/uifixture.h"
#include "windows/layout.h"
#include "windows/win32/window.h"

namespace w32 = vantelo::windows::win32;
using vantelo::testing::Names;
using vantelo::testing::WindowTest;

namespace {

namespace layout = vantelo::windows::layout;

// The system's class for each kind of the layout.
const char* classfor(layout::Kind kind) {
    switch (kind) {
    case layout::Kind::label: return "Static";
    case layout::Kind::listbox: return "ListBox";
    // Push buttons and check boxes share the system's Button class, so the class check can't tell
    // them apart; expectcontrols adds a check-state test for check boxes.
    case layout::Kind::button:
    case layout::Kind::checkbox: return "Button";
    case layout::Kind::memo: return "Edit";
    }
    return "";
}

std::string classof(HWND window) {
    // Zeroed, so that a failed GetClassNameA leaves an empty name instead of stray bytes.
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

void expectlayoutfont(HWND window) {
    LOGFONTA face{};
    auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    // ASSERT_TRUE leaves only this function, and only because it returns void; the caller goes on
    // to its next check.
    ASSERT_TRUE(font);
    GetObjectA(font, sizeof face, &face);
    EXPECT_STREQ(face.lfFaceName, "MS Sans Serif");
    // A negative height asks for the character height, a positive one for the whole cell, so the
    // sign matters as much as the 11.
    EXPECT_EQ(face.lfHeight, -11);
    EXPECT_EQ(face.lfWeight, FW_NORMAL);
}

void expectwindow(HWND window, const layout::Form& form) {
    EXPECT_EQ(classof(window), form.classname);
    EXPECT_EQ(vantelo::testing::windowtext(window), form.caption);
    RECT place;
    // These are screen coordinates, and the test needs the window still at its first size: call
    // this before expectcontrols, which resizes it and does not put it back.
    GetWindowRect(window, &place);
    EXPECT_EQ(place.left, form.place.left);
    EXPECT_EQ(place.top, form.place.top);
    EXPECT_EQ(place.right, form.place.right());
    EXPECT_EQ(place.bottom, form.place.bottom());
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    for (LONG bit : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
        EXPECT_TRUE(style & bit);
    // A class may hold a system colour's index plus one in place of a brush handle; the one keeps
    // colour 0 apart from a null brush.
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

// Each control of the form as its row says: class, place and size, caption, tooltip,
// font, the state at start; the window's own size moves and stretches nothing.
void expectcontrols(const w32::Window& window, const layout::Form& form) {
    // The form's own size, then a larger and a smaller one; every check below runs again after
    // each.
    for (SIZE size : {SIZE{form.place.width, form.place.height}, SIZE{900, 700}, SIZE{200, 150}}) {
        // The flags make the call ignore the null window and the 0, 0 position, so only the size
        // changes.
        SetWindowPos(window.hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        for (std::size_t i = 0; i < form.controls.size(); ++i) {
            const layout::Control& c = form.controls[i];
            SCOPED_TRACE(std::string(c.name));
            // Controls are fetched by their row's index, so the window must number them in the
            // order of form.controls.
            HWND control = window.control(i);
            ASSERT_TRUE(control);
            EXPECT_EQ(classof(control), classfor(c.kind));
            const RECT place = vantelo::testing::placeinparent(control);
            EXPECT_EQ(place.left, c.place.left);
            EXPECT_EQ(place.top, c.place.top);
            if (c.kind == layout::Kind::label) {
                // A label grows to its caption where the font the system gives is wider.
                EXPECT_GE(place.right, c.place.right());
                EXPECT_GE(place.bottom, c.place.bottom());
            } else {
                EXPECT_EQ(place.right, c.place.right());
                EXPECT_EQ(place.bottom, c.place.bottom());
            }
            EXPECT_EQ(vantelo::testing::windowtext(control), c.caption);
            // A long tip reads back cut to the 80 characters of the old tooltip buffer.
            const std::string tip = vantelo::testing::tooltiptext(control);
            // The buffer's 80 include the closing NUL, which leaves 79: a tip of 100 characters
            // must read back as at least its first 79.
            if (c.tooltip.size() < 80) {
                EXPECT_EQ(tip, c.tooltip);
            } else {
                EXPECT_GE(tip.size(), 79u);
                EXPECT_EQ(c.tooltip.substr(0, tip.size()), tip);
            }
            expectlayoutfont(control);
            // IsWindowVisible also wants the parent visible, so in a window not yet shown it is
            // false for every control; the style bit below checks the control's own state.
            EXPECT_EQ(IsWindowVisible(control) != FALSE,
                      !c.hidden && IsWindowVisible(window.hwnd()));
            EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE ? 1 : 0, c.hidden ? 0 : 1);
            if (c.kind == layout::Kind::checkbox) {
                EXPECT_EQ(SendMessageA(control, BM_GETCHECK, 0, 0),
                          c.checked ? BST_CHECKED : BST_UNCHECKED);
            }
            // No accelerators: nothing to underline, and labels would not take one.
            EXPECT_EQ(c.caption.find('&'), std::string::npos);
            if (c.kind == layout::Kind::label) {
                EXPECT_TRUE(GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX);
            }
        }
    }
}

class LayoutTest : public WindowTest {};

TEST_F(LayoutTest, MainWindowControls) {
    make();
    expectwindow(mainwindow(), layout::mainform);
    expectcontrols(app->vantelo(), layout::mainform);
    for (HWND list : {patchav(), patchon()}) {
        EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) &
                     (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
        // As high as the layout's, or as the font's line where that is higher.
        auto font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
        EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0),
                  std::max(layout::itemheight, w32::fontheight(font)));
        // Added in reverse alphabetical order to show that nothing sorts them. The exact match
        // needs empty lists, which they are before show() brings the first refresh.
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zeta"));
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("alpha"));
        EXPECT_EQ(vantelo::testing::listitems(list), (Names{"zeta", "alpha"}));
    }
}

TEST_F(LayoutTest, EditorWindowControls) {
    make();
    expectwindow(editorwindow(), layout::editorform);
    EXPECT_FALSE(IsWindowVisible(editorwindow()));
    expectcontrols(app->plistedit(), layout::editorform);
    const LONG style = GetWindowLongA(editorcontrol("plist"), GWL_STYLE);
    for (LONG bit : {ES_MULTILINE, WS_VSCROLL, WS_HSCROLL, ES_AUTOHSCROLL, ES_WANTRETURN})
        EXPECT_TRUE(style & bit) << bit;
}

// The focus starts in patchav; Tab walks the layout's order and passes over the editor
// button while it is hidden.
TEST_F(LayoutTest, TabOrderSkipsTheHiddenButton) {
    show();
    auto walk = [&] {
        Names order;
        // Each round records the focus, then tabs, so seven rounds end one stop past the last name
        // recorded.
        for (int i = 0; i < 7; ++i) {
            HWND focus = GetFocus();
            // The list boxes are told by their handles, the other stops by their captions.
            order.push_back(focus == patchav()   ? "patchav"
                            : focus == patchon() ? "patchon"
                                                 : vantelo::testing::windowtext(focus));
            MSG tab{focus, WM_KEYDOWN, VK_TAB, 0, 0, {}};
            app->dialogmessage(tab);
        }
        return order;
    };
    const std::string cautious = "Do not overwrite critical RB default files";
    EXPECT_EQ(walk(),
              (Names{"patchav", "patchon", "Turn ON", "Turn OFF", cautious, "patchav", "patchon"}));
    ShowWindow(control("mkpflist"), SW_SHOW);
    // With five stops, seven tabs from patchav end on Turn ON, so the second walk needs the focus
    // put back. It then has six stops, and its seventh name is patchav again.
    SetFocus(patchav());
    EXPECT_EQ(walk(), (Names{"patchav", "patchon", "Turn ON", "Turn OFF",
                             "Make/Edit Patchfilelist.txt", cautious, "patchav"}));
}

TEST_F(LayoutTest, EditorTabMovesOnAndEnterStartsALine) {
    file("a/patchfilelist.txt", "x");
    platform.args = {"a"};
    show();
    vantelo::testing::clickitem(patchav(), 0);
    ShowWindow(control("mkpflist"), SW_SHOW);
    vantelo::testing::clickbutton(control("mkpflist"));
    // Waits for the work the click may have started before the memo is used.
    finish();
    HWND plist = editorcontrol("plist");
    SetFocus(plist);
    // An empty selection after the "x": the typing is inserted there and replaces nothing.
    SendMessageA(plist, EM_SETSEL, 1, 1);
    vantelo::testing::type(plist, "\ry");
    EXPECT_EQ(vantelo::testing::windowtext(plist), "x\r\ny");
    MSG tab{plist, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // True means the key was taken as navigation; the unchanged text below shows that no tab
    // character reached the memo.
    EXPECT_TRUE(app->dialogmessage(tab));
    EXPECT_EQ(GetFocus(), editorcontrol("saveplist"));
    EXPECT_EQ(vantelo::testing::windowtext(plist), "x\r\ny");
}

}  // namespace
