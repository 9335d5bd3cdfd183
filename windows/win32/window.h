// The plain Win32 pieces both windows share: one window procedure per class that finds
// its C++ object, the layout's font, child controls and their tooltips.
#pragma once

#include <windows.h>

#include <string>

namespace vantelo::windows::win32 {

// A top-level window whose messages go to handle() of the object that created it.
class Window {
public:
    virtual ~Window();
    HWND hwnd() const { return hwnd_; }

protected:
    // Registers the class once per process: button-face background, the arrow, double
    // clicks reported as such.
    static void registerclass(const char* name);
    // Creates the window of `classname`, hidden; `place` in screen pixels, frame included.
    void create(const char* classname, const char* caption, RECT place);
    virtual LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    // A child control of the system's `kind` at its place in the client area, in the
    // layout's font; created in tab order, so the creation order is the Tab key's.
    HWND control(const char* kind, const char* text, DWORD style, DWORD exstyle, int id,
                 RECT place);
    // The tooltip shown over `control`.
    void tooltip(HWND control, const char* text);

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    HWND hwnd_ = nullptr;
    HWND tips_ = nullptr;
    HWND focus_ = nullptr;  // the control that had the focus when the window lost it
};

// "MS Sans Serif" 8 points (11 pixels) for 96 dots per inch, made once.
HFONT layoutfont();

// Client rectangle of `left, top, width, height`.
inline RECT box(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// The wait cursor: on while the program works, and shown again after a message box.
void setbusy(bool on);
bool isbusy();

}  // namespace vantelo::windows::win32
