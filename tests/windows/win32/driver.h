// Drives the real Win32 windows of the program in this process, as a user would through
// the controls: clicks and double-clicks sent as the mouse messages the controls get,
// BM_CLICK on buttons, typed characters. Every MessageBoxW box is seen as it activates,
// read (caption, text, icon, buttons) and answered with a posted BM_CLICK on OK (or, in a
// question, on the button the test chose), so that nothing waits on it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace vantelo::testing {

struct SeenBox {
    std::string caption, text;
    bool icon = false;                 // a stop icon (the error box), or none
    std::vector<std::string> buttons;  // visible buttons' captions
    bool ownerdisabled = false;        // the window it came from takes no input meanwhile
    int defaultbutton = 0;             // the id Enter would press (IDOK, IDNO, ...)
    HWND owner = nullptr;
};

class BoxWatch {
public:
    BoxWatch();
    ~BoxWatch();
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

    std::vector<SeenBox> seen;
    // The button pressed in a box that has no OK (a question): No unless a test says.
    int answer = IDNO;
    // Runs while the box is open, before it is answered.
    std::function<void(const SeenBox&)> whileopen;

    std::vector<std::string> texts() const;
    void clear() { seen.clear(); }

private:
    static LRESULT CALLBACK hook(int code, WPARAM wparam, LPARAM lparam);
    HHOOK hook_ = nullptr;
    std::vector<HWND> answered_;
    HWND focused_ = nullptr;  // the window that last took the focus
};

// Runs the messages already queued, as the program's own loop would.
void pump(const std::function<bool(MSG&)>& dialogmessage = {});

std::string windowtext(HWND window);
std::vector<std::string> listitems(HWND list);
int listselection(HWND list);
// A client rectangle of `control` within its parent.
RECT placeinparent(HWND control);

// Left click on the item (press and release), as the list box gets it from the mouse.
void clickitem(HWND list, int index);
void doubleclickitem(HWND list, int index);
// A left click, or a double-click, at a point of a window's client area.
void clickat(HWND window, POINT at);
void doubleclickat(HWND window, POINT at);
// BM_CLICK: the button presses itself and tells its parent.
void clickbutton(HWND button);
void type(HWND edit, const std::string& text);

// The tooltip text over `control`, from the tooltip window of its top-level window.
std::string tooltiptext(HWND control);

}  // namespace vantelo::testing
