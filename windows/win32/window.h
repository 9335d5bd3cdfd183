// The plain Win32 pieces both windows share: one window procedure per class that finds
// its C++ object, the controls of the layout's table with their tooltips, and the layout
// and its font scaled to the window's dots per inch.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "windows/layout.h"

namespace vantelo::windows::win32 {

// A top-level window whose messages go to handle() of the object that created it.
class Window {
public:
    virtual ~Window();
    HWND hwnd() const { return hwnd_; }
    // The control of the form's row `row`, in the table's order.
    HWND control(std::size_t row) const { return controls_.at(row); }

protected:
    // Creates the form's window, hidden, of the form's class (registered once per process:
    // button-face background, the arrow, double clicks reported as such), and its controls
    // in the table's order (which is the Tab key's), the control of row i with the
    // identifier `firstid` + i, all placed and in the font for the window's dots per inch.
    void create(const layout::Form& form, int firstid);
    virtual LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    int dpi() const { return dpi_; }

private:
    static void registerclass(const std::wstring& name);
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    // The tooltip shown over `control`.
    void tooltip(HWND control, const char* text);
    // Every control to its place and in the font for `dpi`; list items as high as the font.
    void scale(int dpi);

    HWND hwnd_ = nullptr;
    HWND tips_ = nullptr;
    HWND focus_ = nullptr;  // the control that had the focus when the window lost it
    const layout::Form* form_ = nullptr;
    std::vector<HWND> controls_;  // in the table's order
    int dpi_ = layout::basedpi;
};

// The window of `form`, whose controls are reached by their row or by a name the table
// holds; the control of row i has the identifier `firstid` + i.
template <const layout::Form& form, int firstid>
class FormWindow : public Window {
public:
    using Window::control;
    HWND control(layout::Named<form> name) const { return control(name.row()); }

protected:
    // The identifier the control named `name` sends its notifications with.
    static constexpr int idof(layout::Named<form> name) {
        return firstid + static_cast<int>(name.row());
    }
    void create() { Window::create(form, firstid); }
};

// The layout's font, "MS Sans Serif" of 11 pixels at 96 dots per inch, for `dpi`; made
// once for each.
HFONT layoutfont(int dpi = layout::basedpi);

// The dots per inch of the window: the system's per-window figure where it has one (it
// follows the monitor), else the screen's.
int windowdpi(HWND window);

// Tells the system that the process scales its windows itself, per monitor, so that it
// neither stretches their bitmaps nor reports 96 dots per inch to them. Where the
// program's manifest said so already, this changes nothing. The first window created
// calls it.
void scalesitself();

// The height of a text line of `font`: its cell, internal leading included.
int fontheight(HFONT font);
// The width and height of one line of `text` in `font`, with whatever its first and last
// letters draw beyond their advance.
SIZE textextent(HFONT font, const std::string& text);

// The wait cursor: on while the program works, and shown again after a message box.
void setbusy(bool on);
bool isbusy();

}  // namespace vantelo::windows::win32
