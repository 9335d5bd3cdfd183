#include "windows/win32/window.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/win32/wide.h"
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

// Calls that systems before Windows 10 (1607, 1703) lack: looked up, not linked.
template <typename Call>
Call user32call(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                  : nullptr;
}

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using SetProcessDpiAwarenessContextCall = BOOL(WINAPI*)(HANDLE);
using SetProcessDPIAwareCall = BOOL(WINAPI*)();

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _PER_MONITOR_AWARE.
const HANDLE permonitorv2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
const HANDLE permonitor = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));

struct Style {
    const char* classname;
    DWORD style, exstyle;
};

Style styleof(layout::Kind kind) {
    switch (kind) {
    case layout::Kind::listbox:
        return {"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                WS_EX_CLIENTEDGE};
    case layout::Kind::button: return {"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    case layout::Kind::checkbox: return {"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case layout::Kind::label: return {"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case layout::Kind::memo:
        return {"EDIT",
                WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                    ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                WS_EX_CLIENTEDGE};
    }
    return {"STATIC", 0, 0};
}

std::string text(std::string_view view) { return std::string(view); }
std::wstring wide(std::string_view view) { return platform::win32::widen(view); }

}  // namespace

HFONT layoutfont(int dpi) {
    static std::map<int, HFONT> fonts;
    HFONT& font = fonts[dpi];
    if (!font) {
        LOGFONTW face{};
        face.lfHeight = -layout::scaled(layout::fontheight, dpi);  // the character height
        face.lfWeight = FW_NORMAL;
        face.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(face.lfFaceName, wide(layout::fontface).c_str(), LF_FACESIZE);
        font = CreateFontIndirectW(&face);
    }
    return font;
}

int windowdpi(HWND window) {
    static const auto perwindow = user32call<GetDpiForWindowCall>("GetDpiForWindow");
    if (perwindow && window) {
        const UINT dpi = perwindow(window);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : layout::basedpi;
}

void scalesitself() {
    if (auto context =
            user32call<SetProcessDpiAwarenessContextCall>("SetProcessDpiAwarenessContext")) {
        if (context(permonitorv2) || context(permonitor)) return;
        // Refused: the manifest or an earlier call has set it already.
        if (GetLastError() == ERROR_ACCESS_DENIED) return;
    }
    if (auto aware = user32call<SetProcessDPIAwareCall>("SetProcessDPIAware")) aware();
}

int fontheight(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

SIZE textextent(HFONT font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    SIZE size{};
    const std::wstring characters = wide(text);
    GetTextExtentPoint32W(dc, characters.data(), static_cast<int>(characters.size()), &size);
    // The advances leave out what the first and last letters draw beyond them (an "s"
    // of a scalable font does); a bitmap font has no such overhang and no ABC widths.
    if (!characters.empty()) {
        const UINT first = characters.front(), last = characters.back();
        ABC a{}, c{};
        if (GetCharABCWidthsW(dc, first, first, &a) && GetCharABCWidthsW(dc, last, last, &c))
            size.cx += std::max(0, -a.abcA) + std::max(0, -c.abcC);
    }
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    return size;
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
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Window::registerclass(const std::wstring& classname) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), classname.c_str(), &wc)) return;
    // Before the first control: with the manifest's Common Controls 6 the controls are
    // themed.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
    wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // The program's own icon, each at the size the system draws it: the large one for the
    // taskbar and Alt+Tab, the small one for the title bar.
    wc.hIcon = programicon(SM_CXICON, SM_CYICON);
    wc.hIconSm = programicon(SM_CXSMICON, SM_CYSMICON);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = classname.c_str();
    RegisterClassExW(&wc);
}

void Window::create(const layout::Form& form, int firstid) {
    // Wide windows and controls: they hold and show any character, not the code page's.
    const std::wstring classname = wide(form.classname), caption = wide(form.caption);
    registerclass(classname);
    // Before the first window, which would otherwise be made for 96 dots per inch.
    static const bool aware = (scalesitself(), true);
    (void)aware;
    form_ = &form;
    const layout::Rect& place = form.place;
    CreateWindowExW(0, classname.c_str(), caption.c_str(), WS_OVERLAPPEDWINDOW, place.left,
                    place.top, place.width, place.height, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    // The layout is for 96 dots per inch; the window learns its own once it exists.
    dpi_ = windowdpi(hwnd_);
    // Scaled, the place may run off the screen: it is kept whole in the work area of the
    // monitor it is mostly on.
    layout::Rect outer = layout::scaled(place, dpi_);
    const RECT wanted{outer.left, outer.top, outer.right(), outer.bottom()};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        outer = layout::fitted(outer, {work.left, work.top, work.right - work.left,
                                       work.bottom - work.top});
    }
    if (dpi_ != layout::basedpi || outer.left != place.left || outer.top != place.top)
        SetWindowPos(hwnd_, nullptr, outer.left, outer.top, outer.width, outer.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    int id = firstid;
    for (const layout::Control& control : form.controls) {
        const Style kind = styleof(control.kind);
        const std::wstring caption = wide(control.caption);
        const DWORD visible = control.hidden ? 0 : WS_VISIBLE;
        HWND child =
            CreateWindowExW(kind.exstyle, wide(kind.classname).c_str(),
                            control.kind == layout::Kind::listbox ? nullptr : caption.c_str(),
                            WS_CHILD | visible | kind.style, 0, 0, 0, 0, hwnd_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                            GetModuleHandleW(nullptr), nullptr);
        if (control.checked) SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
        if (!control.tooltip.empty()) tooltip(child, text(control.tooltip).c_str());
        controls_.push_back(child);
    }
    scale(dpi_);
}

void Window::scale(int dpi) {
    dpi_ = dpi;
    HFONT font = layoutfont(dpi);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // List items as high as a line of the font, and never lower than the layout's.
    const int itemheight = std::max(layout::scaled(layout::itemheight, dpi), fontheight(font));
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        HWND child = controls_[i];
        const layout::Control& control = form_->controls[i];
        layout::Rect place = layout::scaled(control.place, dpi);
        // Labels fit their caption, as they would in the original font: where the font
        // the system gives is wider, they grow instead of cutting the caption off.
        if (control.kind == layout::Kind::label) {
            const SIZE needs = textextent(font, text(control.caption));
            place.width = std::max<int>(place.width, needs.cx);
            place.height = std::max<int>(place.height, needs.cy);
        }
        SetWindowPos(child, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (control.kind == layout::Kind::listbox)
            SendMessageW(child, LB_SETITEMHEIGHT, 0, itemheight);
    }
}

void Window::tooltip(HWND control, const char* text) {
    if (!tips_) {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&init);
        tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    std::wstring tip = wide(text);  // the control keeps a copy
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = tip.data();
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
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
    case WM_DPICHANGED: {
        // Moved to a monitor of other dots per inch: the system's suggested place, then
        // the layout and its font for the new figure.
        const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        scale(HIWORD(wparam));
        return 0;
    }
    case WM_SETCURSOR:
        if (isbusy()) {
            SetCursor(LoadCursor(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    default: break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Window*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    return self->handle(message, wparam, lparam);
}

}  // namespace vantelo::windows::win32
