#include "windows/win32/app.h"

namespace vantelo::windows::win32 {

App::App(platform::Platform& platform, MessageBoxes& boxes)
    : main_(platform, boxes, rule_), editor_(platform, boxes, rule_) {
    main_.seteditor(&editor_);
}

bool App::dialogmessage(MSG& message) {
    for (HWND window : {main_.hwnd(), editor_.hwnd()})
        if (window && (message.hwnd == window || IsChild(window, message.hwnd)))
            return IsDialogMessageA(window, &message);
    return false;
}

int App::run() {
    ShowWindow(main_.hwnd(), SW_SHOWNORMAL);
    UpdateWindow(main_.hwnd());
    MSG message;
    BOOL got;
    while ((got = GetMessageA(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) break;
        if (dialogmessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return got == -1 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace vantelo::windows::win32
