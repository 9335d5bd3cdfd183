// The two windows' layout, said once: each window's place and caption and its controls
// with name, kind, place, size, caption and tooltip, at 96 dots per inch, and the rule of
// the main window's free area. Both front ends build their windows from it and both
// layout tests read it.
#pragma once

#include <span>
#include <string_view>

namespace vantelo::windows::layout {

enum class Kind { label, listbox, button, checkbox, memo };

// Left, top, width, height in pixels at 96 dots per inch.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr bool contains(int x, int y) const {
        return x >= left && x < right() && y >= top && y < bottom();
    }
};

struct Control {
    std::string_view name;
    Kind kind;
    Rect place;  // in the client area
    std::string_view caption;
    std::string_view tooltip;
    bool hidden = false;   // at start
    bool checked = false;  // at start; check boxes only
};

// Every kind but the label takes the focus by Tab, in the order of the table.
constexpr bool tabstop(Kind kind) { return kind != Kind::label; }

struct Form {
    std::string_view name;  // the window object's name
    std::string_view classname;
    std::string_view caption;
    Rect place;  // on the screen, the frame included
    std::span<const Control> controls;
};

// "MS Sans Serif" 8 points: a character height of 11 pixels at 96 dots per inch.
inline constexpr std::string_view fontface = "MS Sans Serif";
inline constexpr int fontheight = 11;
// The dots per inch that every figure here is for.
inline constexpr int basedpi = 96;
// The list boxes' item height at 96 dots per inch, the cell height of the font there.
inline constexpr int itemheight = 13;

// In declaration order.
inline constexpr Control maincontrols[] = {
    {"patchav", Kind::listbox, {16, 48, 225, 137}, "", "Folders that (might) contain patches...."},
    {"patchon", Kind::listbox, {264, 48, 145, 137}, "", "Double click to find Patch folder...."},
    {"turnon", Kind::button, {16, 192, 105, 33}, "Turn ON", ""},
    {"turnoff", Kind::button, {144, 192, 97, 33}, "Turn OFF", ""},
    {"mkpflist", Kind::button, {264, 248, 145, 33}, "Make/Edit Patchfilelist.txt", "", true},
    {"Label1", Kind::label, {48, 16, 34, 13}, "Folders", ""},
    {"Label2", Kind::label, {240, 16, 30, 13}, "Active", ""},
    {"cautious",
     Kind::checkbox,
     {16, 256, 217, 17},
     "Do not overwrite critical RB default files",
     "ALL vol files / mpstring2.dat wait.pal cursors.pba action.bmp etc....",
     false,
     true},
};

inline constexpr Control editorcontrols[] = {
    {"plist",
     Kind::memo,
     {32, 16, 369, 273},
     "plist",
     "remove readme/doc files and other non-active files from the patch part list and save"},
    {"saveplist", Kind::button, {80, 312, 161, 33}, "Save Patch list", ""},
};

inline constexpr Form mainform{
    "vantelo", "Tvantelo", "Vantelo", {389, 140, 430, 318}, maincontrols};
inline constexpr Form editorform{
    "plistedit", "Tplistedit", "Patch List editor", {279, 122, 444, 392}, editorcontrols};

// The place of the control named `name` in the form's table; -1 when there is none.
constexpr int indexof(const Form& form, std::string_view name) {
    for (std::size_t i = 0; i < form.controls.size(); ++i)
        if (form.controls[i].name == name) return static_cast<int>(i);
    return -1;
}

// A control of `form` as the source names it: the name is looked up in the table as the
// program is compiled, so that naming a control the table lacks, or one of another kind
// than `kinds` (any kind where none are given), does not compile.
template <const Form& form, Kind... kinds>
class Named {
public:
    consteval Named(const char* name) : row_(find(name)) {}
    // Its row in the form's table.
    constexpr std::size_t row() const { return row_; }
    friend constexpr bool operator==(Named, Named) = default;

private:
    static consteval std::size_t find(std::string_view name) {
        const int row = indexof(form, name);
        if (row < 0) throw "no control of that name in the layout";
        if (sizeof...(kinds) > 0 && ((form.controls[row].kind != kinds) && ...))
            throw "the layout's control of that name is of another kind";
        return static_cast<std::size_t>(row);
    }

    std::size_t row_;
};

// A measure at 96 dots per inch for `dpi`, rounded to the nearest pixel (half away from
// zero), as MulDiv rounds it.
constexpr int scaled(int pixels, int dpi) {
    const long long product = static_cast<long long>(pixels) * dpi;
    const long long half = basedpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / basedpi
                                         : -((-product + half) / basedpi));
}

// A rectangle for `dpi`: its edges are scaled, so that controls that meet at 96 dots per
// inch still meet.
constexpr Rect scaled(Rect place, int dpi) {
    const int left = scaled(place.left, dpi), top = scaled(place.top, dpi);
    return {left, top, scaled(place.right(), dpi) - left, scaled(place.bottom(), dpi) - top};
}

// Where a window of the outer place `place` opens within `area`, the work area of the
// monitor it is on (the screen less the taskbar): where it is when it fits there whole,
// otherwise moved the least that brings it inside; one larger than the area starts at the
// area's top left, so that its title bar and its first controls are reachable.
constexpr Rect fitted(Rect place, Rect area) {
    const auto along = [](int start, int length, int from, int room) {
        if (start + length > from + room) start = from + room - length;
        return start < from ? from : start;
    };
    return {along(place.left, place.width, area.left, area.width),
            along(place.top, place.height, area.top, area.height), place.width, place.height};
}

// A control as a front end shows it now: whether it is visible, and where it is (in the
// front end's own pixels, which may be scaled, or grown to a caption).
struct Shown {
    bool visible = false;
    Rect place;
};

// The free area: a point of the client area covered by no visible control, the labels
// counting as controls. `shown(i)` tells of the form's control i.
template <typename ShownOf>
bool freearea(const Form& form, int x, int y, int clientwidth, int clientheight, ShownOf shown) {
    if (x < 0 || y < 0 || x >= clientwidth || y >= clientheight) return false;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const Shown control = shown(i);
        if (control.visible && control.place.contains(x, y)) return false;
    }
    return true;
}

}  // namespace vantelo::windows::layout
