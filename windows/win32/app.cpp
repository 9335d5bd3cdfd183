#include "windows/win32/app.h"

#include "windows/programfolder.h"

namespace vantelo::windows::win32 {

App::App(platform::Platform& platform, MessageBoxes& boxes)
    : vantelo_(platform, boxes, rule_), plistedit_(platform, boxes, rule_) {
    vantelo_.seteditor(&plistedit_);
    // Before the first refresh, which the first activation in run() brings.
    // A folder that cannot be entered leaves the current one: the program runs there.
    (void)enterprogramfolder(platform);
}

bool App::dialogmessage(MSG& message) {
    for (HWND window : {vantelo_.hwnd(), plistedit_.hwnd()})
        if (window && (message.hwnd == window || IsChild(window, message.hwnd)))
            return IsDialogMessageW(window, &message);
    return false;
}

int App::run() {
    ShowWindow(vantelo_.hwnd(), SW_SHOWNORMAL);
    UpdateWindow(vantelo_.hwnd());
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) break;
        if (dialogmessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == -1 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace vantelo::windows::win32
