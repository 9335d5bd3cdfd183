// The layout's table, which both front ends build from and both layout tests read: its
// figures (the one place a test writes them), the scaling to other dots per inch, and the
// free area's rule.
#include "windows/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layout = vantelo::windows::layout;
using layout::Kind;

namespace {

struct Row {
    const char* name;
    Kind kind;
    layout::Rect place;
};

void expectrows(const layout::Form& form, const std::vector<Row>& rows) {
    ASSERT_EQ(form.controls.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const layout::Control& c = form.controls[i];
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(c.name, rows[i].name);
        EXPECT_EQ(c.kind, rows[i].kind);
        EXPECT_EQ(c.place.left, rows[i].place.left);
        EXPECT_EQ(c.place.top, rows[i].place.top);
        EXPECT_EQ(c.place.width, rows[i].place.width);
        EXPECT_EQ(c.place.height, rows[i].place.height);
    }
}

TEST(LayoutTable, MainWindowInDeclarationOrder) {
    EXPECT_EQ(layout::mainform.caption, "Vantelo");
    const layout::Rect& outer = layout::mainform.place;
    EXPECT_EQ((std::vector<int>{outer.left, outer.top, outer.width, outer.height}),
              (std::vector<int>{389, 140, 430, 318}));
    expectrows(layout::mainform, {{"patchav", Kind::listbox, {16, 48, 225, 137}},
                                  {"patchon", Kind::listbox, {264, 48, 145, 137}},
                                  {"turnon", Kind::button, {16, 192, 105, 33}},
                                  {"turnoff", Kind::button, {144, 192, 97, 33}},
                                  {"mkpflist", Kind::button, {264, 248, 145, 33}},
                                  {"Label1", Kind::label, {48, 16, 34, 13}},
                                  {"Label2", Kind::label, {240, 16, 30, 13}},
                                  {"cautious", Kind::checkbox, {16, 256, 217, 17}}});
    // Only the editor button starts hidden, only the check box checked.
    for (const layout::Control& c : layout::maincontrols) {
        EXPECT_EQ(c.hidden, c.name == "mkpflist") << c.name;
        EXPECT_EQ(c.checked, c.name == "cautious") << c.name;
    }
}

TEST(LayoutTable, EditorWindow) {
    EXPECT_EQ(layout::editorform.caption, "Patch List editor");
    const layout::Rect& outer = layout::editorform.place;
    EXPECT_EQ((std::vector<int>{outer.left, outer.top, outer.width, outer.height}),
              (std::vector<int>{279, 122, 444, 392}));
    expectrows(layout::editorform, {{"plist", Kind::memo, {32, 16, 369, 273}},
                                    {"saveplist", Kind::button, {80, 312, 161, 33}}});
}

TEST(LayoutScale, RoundsAsMulDivAndKeepsEdgesTogether) {
    struct Case {
        int pixels, dpi, want;
    } cases[] = {
        {11, 96, 11}, {11, 120, 14},   {11, 144, 17},   {11, 192, 22}, {13, 144, 20},
        {1, 144, 2},  {389, 144, 584}, {-11, 144, -17}, {-3, 120, -4}, {0, 192, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout::scaled(c.pixels, c.dpi), c.want) << c.pixels << " at " << c.dpi;
    // Edges scale, not sizes: turnoff ends where patchav ends, at every DPI.
    for (int dpi : {96, 120, 144, 168, 192}) {
        const layout::Rect list = layout::scaled(layout::maincontrols[0].place, dpi);
        const layout::Rect button = layout::scaled(layout::maincontrols[3].place, dpi);
        EXPECT_EQ(list.right(), button.right()) << dpi;
    }
}

// The free area over controls as a front end shows them: here the table's own places,
// scaled, with the editor button hidden or shown.
// A window keeps its place where it fits whole, and is otherwise moved the least into the
// work area; one larger than the area starts at its top left. The 192 dots per inch case is
// the main window scaled on a 1500x950 desktop whose taskbar takes the bottom 40 pixels.
TEST(LayoutFit, IntoTheWorkAreaWhole) {
    struct Case {
        const char* name;
        layout::Rect place, area, expected;
    };
    const layout::Rect desktop{0, 0, 1500, 910};
    const Case cases[] = {
        {"fits: kept", {389, 140, 430, 318}, desktop, {389, 140, 430, 318}},
        {"touching the edges: kept", {1070, 592, 430, 318}, desktop, {1070, 592, 430, 318}},
        {"main window at 192 dpi",
         layout::scaled(layout::mainform.place, 192),
         desktop,
         {640, 274, 860, 636}},
        {"editor at 192 dpi",
         layout::scaled(layout::editorform.place, 192),
         desktop,
         {558, 126, 888, 784}},
        {"above and left", {-50, -20, 430, 318}, desktop, {0, 0, 430, 318}},
        {"second monitor, off its left",
         {1400, 100, 430, 318},
         {1500, 0, 1280, 1024},
         {1500, 100, 430, 318}},
        {"larger than the area", {100, 100, 1600, 1000}, desktop, {0, 0, 1600, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const layout::Rect got = layout::fitted(c.place, c.area);
        EXPECT_EQ((std::vector<int>{got.left, got.top, got.width, got.height}),
                  (std::vector<int>{c.expected.left, c.expected.top, c.expected.width,
                                    c.expected.height}));
    }
}

TEST(LayoutFreeArea, NoVisibleControlLabelsIncluded) {
    struct Case {
        const char* what;
        int x, y;  // at 96 dots per inch
        bool buttonshown;
        bool free;
    } cases[] = {
        {"corner", 4, 4, false, true},
        {"between the lists", 252, 100, false, true},
        {"on a label", 60, 22, false, false},
        {"on a list", 100, 100, false, false},
        {"a label's last pixel", 81, 28, false, false},
        {"just past a label", 82, 28, false, true},
        {"where the hidden button sits", 300, 260, false, true},
        {"on the shown button", 300, 260, true, false},
        {"outside the client area", 500, 10, false, false},
        {"left of the client area", -1, 10, false, false},
    };
    for (int dpi : {96, 144}) {
        const int width = layout::scaled(422, dpi), height = layout::scaled(291, dpi);
        for (const Case& c : cases) {
            // A point within the pixel that (x, y) was at 96.
            const int x = c.x < 0 ? -1 : layout::scaled(c.x, dpi);
            const int y = layout::scaled(c.y, dpi);
            const bool free =
                layout::freearea(layout::mainform, x, y, width, height, [&](std::size_t i) {
                    const layout::Control& control = layout::maincontrols[i];
                    return layout::Shown{!control.hidden || c.buttonshown,
                                         layout::scaled(control.place, dpi)};
                });
            EXPECT_EQ(free, c.free) << c.what << " at " << dpi;
        }
    }
}

}  // namespace
