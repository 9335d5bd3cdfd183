// Modal over the program's window that has the focus, the program's other windows taking
// no input meanwhile; titled with the application title; one OK button.
#include "windows/win32/messagebox.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/win32/wide.h"
#include "store/texts.h"
#include "windows/win32/window.h"

namespace vantelo::windows::win32 {

namespace {

constexpr const wchar_t* title = L"Vantelo";

struct Disabled {
    HWND owner;
    std::vector<HWND> windows;
};

BOOL CALLBACK disableother(HWND window, LPARAM state) {
    auto* disabled = reinterpret_cast<Disabled*>(state);
    if (window != disabled->owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled->windows.push_back(window);
    }
    return TRUE;
}

int show(const std::string& text, UINT icon) {
    HWND owner = GetActiveWindow();
    Disabled disabled{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), disableother, reinterpret_cast<LPARAM>(&disabled));
    // The box waits for the user: the ordinary pointer while it is open.
    const bool busy = isbusy();
    if (busy) setbusy(false);
    const int answer = MessageBoxW(owner, platform::win32::widen(text).c_str(), title,
                                   icon | (owner ? MB_APPLMODAL : MB_TASKMODAL));
    if (busy) setbusy(true);
    for (HWND window : disabled.windows) EnableWindow(window, TRUE);
    return answer;
}

class RealBoxes : public MessageBoxes {
public:
    void message(const std::string& text) override { show(text, MB_OK); }
    void error(const std::string& text) override {
        show(store::errorboxtext(text), MB_OK | MB_ICONHAND);
    }
    // No is the default button: Enter pressed by mistake changes nothing.
    bool question(const std::string& text) override {
        return show(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
};

}  // namespace

MessageBoxes& realboxes() {
    static RealBoxes boxes;
    return boxes;
}

}  // namespace vantelo::windows::win32
