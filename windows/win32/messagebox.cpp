// Modal over the program's window that has the focus, the program's other windows taking
// no input meanwhile; titled with the application title; one OK button.
#include "windows/win32/messagebox.h"

#include <windows.h>

#include <string>
#include <utility>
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

// The captions a box's buttons get instead of the system's, by their identifiers, while the
// box of this thread comes up; the hook sees the box as it activates, before it is drawn.
thread_local const std::vector<std::pair<int, const wchar_t*>>* renamed = nullptr;
thread_local HHOOK renaming = nullptr;

LRESULT CALLBACK renamebuttons(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_ACTIVATE && renamed) {
        HWND box = reinterpret_cast<HWND>(wparam);
        wchar_t classname[16] = {};
        GetClassNameW(box, classname, 16);
        if (lstrcmpW(classname, L"#32770") == 0) {
            for (const auto& [id, caption] : *renamed) SetDlgItemTextW(box, id, caption);
            renamed = nullptr;
        }
    }
    return CallNextHookEx(renaming, code, wparam, lparam);
}

int show(const std::string& text, UINT icon,
         const std::vector<std::pair<int, const wchar_t*>>* buttons = nullptr) {
    HWND owner = GetActiveWindow();
    Disabled disabled{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), disableother, reinterpret_cast<LPARAM>(&disabled));
    // The box waits for the user: the ordinary pointer while it is open.
    const bool busy = isbusy();
    if (busy) setbusy(false);
    if (buttons) {
        renamed = buttons;
        renaming = SetWindowsHookExW(WH_CBT, renamebuttons, nullptr, GetCurrentThreadId());
    }
    const int answer = MessageBoxW(owner, platform::win32::widen(text).c_str(), title,
                                   icon | (owner ? MB_APPLMODAL : MB_TASKMODAL));
    if (buttons) {
        if (renaming) UnhookWindowsHookEx(renaming);
        renaming = nullptr;
        renamed = nullptr;
    }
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
    // The system's Yes, No and Cancel, worded Save, Discard and Cancel; Save the default,
    // Escape Cancel.
    Keep savequestion(const std::string& text) override {
        static const std::vector<std::pair<int, const wchar_t*>> words{{IDYES, L"&Save"},
                                                                       {IDNO, L"&Discard"}};
        const int answer = show(text, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON1, &words);
        return answer == IDYES ? Keep::save : answer == IDNO ? Keep::discard : Keep::cancel;
    }
};

}  // namespace

MessageBoxes& realboxes() {
    static RealBoxes boxes;
    return boxes;
}

}  // namespace vantelo::windows::win32
