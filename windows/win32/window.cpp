#include "windows/win32/window.h"

#include <commctrl.h>

#include "resources/resourceids.h"

namespace vantelo::windows::win32 {

namespace {

int busycount = 0;
HCURSOR beforebusy = nullptr;

HICON programicon(int widthmetric, int heightmetric) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VANTELO_ICON),
                                         IMAGE_ICON, GetSystemMetrics(widthmetric),
                                         GetSystemMetrics(heightmetric), LR_DEFAULTCOLOR));
}

}  // namespace

HFONT layoutfont() {
    static HFONT font = [] {
        LOGFONTA face{};
        face.lfHeight = -11;  // character height, 8 points at 96 dots per inch
        face.lfWeight = FW_NORMAL;
        face.lfCharSet = DEFAULT_CHARSET;
        lstrcpynA(face.lfFaceName, "MS Sans Serif", LF_FACESIZE);
        return CreateFontIndirectA(&face);
    }();
    return font;
}

void setbusy(bool on) {
    if (on) {
        HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        if (busycount++ == 0) beforebusy = before;
    } else if (busycount > 0 && --busycount == 0) {
        SetCursor(beforebusy ? beforebusy : LoadCursor(nullptr, IDC_ARROW));
    }
}

bool isbusy() { return busycount > 0; }

Window::~Window() {
    if (hwnd_) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Window::registerclass(const char* name) {
    WNDCLASSEXA wc{};
    if (GetClassInfoExA(GetModuleHandleA(nullptr), name, &wc)) return;
    // Before the first control: with the manifest's Common Controls 6 the controls are
    // themed.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
    wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // The program's own icon, each at the size the system draws it: the large one for the
    // taskbar and Alt+Tab, the small one for the title bar.
    wc.hIcon = programicon(SM_CXICON, SM_CYICON);
    wc.hIconSm = programicon(SM_CXSMICON, SM_CYSMICON);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

void Window::create(const char* classname, const char* caption, RECT place) {
    CreateWindowExA(0, classname, caption, WS_OVERLAPPEDWINDOW, place.left, place.top,
                    place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                    GetModuleHandleA(nullptr), this);
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(layoutfont()), FALSE);
}

HWND Window::control(const char* kind, const char* text, DWORD style, DWORD exstyle, int id,
                     RECT place) {
    HWND child = CreateWindowExA(exstyle, kind, text, WS_CHILD | style, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(layoutfont()), FALSE);
    return child;
}

void Window::tooltip(HWND control, const char* text) {
    if (!tips_) {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&init);
        tips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    }
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(text);
    SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT Window::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_ACTIVATE:
        // As a dialog does: the focus leaves with the window and comes back to the same
        // control, the first in tab order the first time.
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus)) focus_ = focus;
        } else if (!HIWORD(wparam)) {
            HWND target = focus_ && IsWindowVisible(focus_)
                              ? focus_
                              : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
            if (target) SetFocus(target);
        }
        return 0;
    case WM_SETCURSOR:
        if (isbusy()) {
            SetCursor(LoadCursor(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    default: break;
    }
    return DefWindowProcA(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
        auto* self = static_cast<Window*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(hwnd, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
    return self->handle(message, wparam, lparam);
}

}  // namespace vantelo::windows::win32
