#include "windows/win32/editorwindow.h"

#include <commctrl.h>

#include "platform/win32/wide.h"

namespace vantelo::windows::win32 {

namespace {

// Tab moves the focus on, as in a dialog, instead of going into the text: the edit is
// asked whether it wants the key and says no for Tab alone.
LRESULT CALLBACK tabmovesfocus(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                               DWORD_PTR) {
    LRESULT result = DefSubclassProc(hwnd, message, wparam, lparam);
    if (message == WM_GETDLGCODE && lparam) {
        const MSG* key = reinterpret_cast<const MSG*>(lparam);
        if (key->message == WM_KEYDOWN && key->wParam == VK_TAB &&
            !(GetKeyState(VK_CONTROL) & 0x8000))
            result &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    }
    return result;
}

}  // namespace

EditorWindow::EditorWindow(platform::Platform& platform, MessageBoxes& boxes, ActivationRule& rule)
    : form_(platform, boxes, *this), rule_(rule) {
    create();
    HWND plist = control("plist");
    // No limit of its own on the list's length.
    SendMessageW(plist, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(plist, tabmovesfocus, 1, 0);
}

LRESULT EditorWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_ACTIVATE:
        Window::handle(message, wparam, lparam);
        if (LOWORD(wparam) != WA_INACTIVE) rule_.activated(windows::Window::editor);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wparam) == BN_CLICKED && LOWORD(wparam) == idof("saveplist"))
            form_.saveplistClick();
        return 0;
    case WM_CLOSE:
        // Hidden, not destroyed: it keeps its text; typed work is asked about first.
        if (form_.FormCloseQuery()) ShowWindow(hwnd(), SW_HIDE);
        return 0;
    default: return Window::handle(message, wparam, lparam);
    }
}

void EditorWindow::settext(const std::string& bytes) {
    SetWindowTextW(control("plist"), platform::win32::widen(listtext(bytes, encoding_)).c_str());
}

std::string EditorWindow::text() {
    HWND plist = control("plist");
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(plist)) + 1, L'\0');
    int length = GetWindowTextW(plist, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return listbytes(platform::win32::narrow(text), encoding_);
}

void EditorWindow::setcaption(const std::string& caption) {
    SetWindowTextW(hwnd(), platform::win32::widen(caption).c_str());
}

void EditorWindow::showactive() {
    if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    SetActiveWindow(hwnd());
}

}  // namespace vantelo::windows::win32
