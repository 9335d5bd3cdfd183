// The two windows as laid out: controls, places, captions, tooltips, font, tab order.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/windows/win32/uifixture.h"

namespace w32 = vantelo::windows::win32;
using vantelo::testing::Names;
using vantelo::testing::WindowTest;

namespace {

struct ControlCase {
    int id;
    const char* kind;
    RECT place;  // left, top, right, bottom in the client area
    const char* caption;
    const char* tooltip;
};

const ControlCase maincontrols[] = {
    {w32::id_label1, "Static", {48, 16, 82, 29}, "Folders", ""},
    {w32::id_label2, "Static", {240, 16, 270, 29}, "Active", ""},
    {w32::id_patchav,
     "ListBox",
     {16, 48, 241, 185},
     "",
     "Folders that (might) contain patches...."},
    {w32::id_patchon, "ListBox", {264, 48, 409, 185}, "", "Double click to find Patch folder...."},
    {w32::id_turnon, "Button", {16, 192, 121, 225}, "Turn ON", ""},
    {w32::id_turnoff, "Button", {144, 192, 241, 225}, "Turn OFF", ""},
    {w32::id_mkpflist, "Button", {264, 248, 409, 281}, "Make/Edit Patchfilelist.txt", ""},
    {w32::id_cautious,
     "Button",
     {16, 256, 233, 273},
     "Do not overwrite critical RB default files",
     "ALL vol files / mpstring2.dat wait.pal cursors.pba action.bmp etc...."},
};

std::string classof(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool same(RECT a, RECT b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void expectlayoutfont(HWND window) {
    LOGFONTA face{};
    auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    GetObjectA(font, sizeof face, &face);
    EXPECT_STREQ(face.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(face.lfHeight, -11);
    EXPECT_EQ(face.lfWeight, FW_NORMAL);
}

void expectwindow(HWND window, const char* classname, const char* caption, RECT outer) {
    EXPECT_EQ(classof(window), classname);
    EXPECT_EQ(vantelo::testing::windowtext(window), caption);
    RECT place;
    GetWindowRect(window, &place);
    EXPECT_TRUE(same(place, outer))
        << place.left << "," << place.top << " " << place.right << "," << place.bottom;
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    for (LONG bit : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
        EXPECT_TRUE(style & bit);
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

class LayoutTest : public WindowTest {};

TEST_F(LayoutTest, MainWindowControls) {
    make();
    expectwindow(mainwindow(), "Tvantelo", "Vantelo", {389, 140, 819, 458});
    // The window's own size must not move or stretch anything.
    for (SIZE size : {SIZE{430, 318}, SIZE{900, 700}, SIZE{200, 150}}) {
        SetWindowPos(mainwindow(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        for (const ControlCase& c : maincontrols) {
            SCOPED_TRACE(c.caption);
            HWND control = GetDlgItem(mainwindow(), c.id);
            ASSERT_TRUE(control);
            EXPECT_EQ(classof(control), c.kind);
            EXPECT_TRUE(same(vantelo::testing::placeinparent(control), c.place));
            EXPECT_EQ(vantelo::testing::windowtext(control), c.caption);
            EXPECT_EQ(vantelo::testing::tooltiptext(control), c.tooltip);
            expectlayoutfont(control);
            // No accelerators: nothing to underline, and labels would not take one.
            EXPECT_EQ(std::string(c.caption).find('&'), std::string::npos);
            if (classof(control) == "Static") {
                EXPECT_TRUE(GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX);
            }
        }
    }
    EXPECT_FALSE(IsWindowVisible(control(w32::id_mkpflist)));
    EXPECT_EQ(SendMessageA(control(w32::id_cautious), BM_GETCHECK, 0, 0), BST_CHECKED);
    for (HWND list : {patchav(), patchon()}) {
        EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) &
                     (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
        EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 13);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zeta"));
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("alpha"));
        EXPECT_EQ(vantelo::testing::listitems(list), (Names{"zeta", "alpha"}));
    }
}

TEST_F(LayoutTest, EditorWindowControls) {
    make();
    expectwindow(editorwindow(), "Tplistedit", "Patch List editor", {279, 122, 723, 514});
    EXPECT_FALSE(IsWindowVisible(editorwindow()));
    HWND plist = editorcontrol(w32::id_plist);
    HWND save = editorcontrol(w32::id_saveplist);
    EXPECT_EQ(classof(plist), "Edit");
    EXPECT_TRUE(same(vantelo::testing::placeinparent(plist), {32, 16, 401, 289}));
    EXPECT_EQ(vantelo::testing::windowtext(plist), "plist");
    const LONG style = GetWindowLongA(plist, GWL_STYLE);
    for (LONG bit : {ES_MULTILINE, WS_VSCROLL, WS_HSCROLL, ES_AUTOHSCROLL, ES_WANTRETURN})
        EXPECT_TRUE(style & bit) << bit;
    // The tool's text reads back cut to the 80 characters of the old tooltip buffer.
    const std::string tip =
        "remove readme/doc files and other non-active files from the patch part list and save";
    const std::string shown = vantelo::testing::tooltiptext(plist);
    EXPECT_GE(shown.size(), 79u);
    EXPECT_EQ(tip.compare(0, shown.size(), shown), 0) << shown;
    EXPECT_EQ(classof(save), "Button");
    EXPECT_TRUE(same(vantelo::testing::placeinparent(save), {80, 312, 241, 345}));
    EXPECT_EQ(vantelo::testing::windowtext(save), "Save Patch list");
    expectlayoutfont(plist);
    expectlayoutfont(save);
}

// The focus starts in patchav; Tab walks the layout's order and passes over the editor
// button while it is hidden.
TEST_F(LayoutTest, TabOrderSkipsTheHiddenButton) {
    show();
    auto walk = [&] {
        Names order;
        for (int i = 0; i < 7; ++i) {
            HWND focus = GetFocus();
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
    ShowWindow(control(w32::id_mkpflist), SW_SHOW);
    SetFocus(patchav());
    EXPECT_EQ(walk(), (Names{"patchav", "patchon", "Turn ON", "Turn OFF",
                             "Make/Edit Patchfilelist.txt", cautious, "patchav"}));
}

TEST_F(LayoutTest, EditorTabMovesOnAndEnterStartsALine) {
    file("a/patchfilelist.txt", "x");
    platform.args = {"a"};
    show();
    vantelo::testing::clickitem(patchav(), 0);
    ShowWindow(control(w32::id_mkpflist), SW_SHOW);
    vantelo::testing::clickbutton(control(w32::id_mkpflist));
    loop();
    HWND plist = editorcontrol(w32::id_plist);
    SetFocus(plist);
    SendMessageA(plist, EM_SETSEL, 1, 1);
    vantelo::testing::type(plist, "\ry");
    EXPECT_EQ(vantelo::testing::windowtext(plist), "x\r\ny");
    MSG tab{plist, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(app->dialogmessage(tab));
    EXPECT_EQ(GetFocus(), editorcontrol(w32::id_saveplist));
    EXPECT_EQ(vantelo::testing::windowtext(plist), "x\r\ny");
}

}  // namespace
