/*
 * Works the windows from the test's own thread and reads back what they show. A thread hook
 * catches a dialog box as it activates, records it, runs `whileopen` and posts the click that
 * closes it, so the call that opened the box can return. Clicks and characters are sent, not
 * posted: the controls have handled them when the helper returns, while whatever those handlers
 * post waits for `pump`. Captions and list items are read wide and narrowed on the way out.
 */
#include "tests/windows/win32/driver.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/wide.h"

namespace vantelo::testing {

namespace {

// A hook procedure gets no pointer of its own, so it finds its BoxWatch here. One slot means one
// live watch at a time: a second would take over the first's boxes, and its destructor would leave
// null.
BoxWatch* watching = nullptr;

std::string classname(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct Children {
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM into) {
    reinterpret_cast<Children*>(into)->windows.push_back(window);
    return TRUE;
}

std::vector<HWND> children(HWND parent) {
    Children all;
    EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&all));
    return all.windows;
}

std::vector<HWND> threadwindows() {
    Children all;
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&all));
    return all.windows;
}

LPARAM point(int x, int y) { return MAKELPARAM(x, y); }

// In the list's client coordinates, as the mouse messages need: an item from (0, 13) to (100, 26)
// gives (50, 19).
POINT itemcentre(HWND list, int index) {
    RECT item{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

}  // namespace

// Hooks this thread alone; a box opened by another thread goes unseen and unanswered.
BoxWatch::BoxWatch() {
    watching = this;
    hook_ = SetWindowsHookExA(WH_CBT, hook, nullptr, GetCurrentThreadId());
}

BoxWatch::~BoxWatch() {
    UnhookWindowsHookEx(hook_);
    watching = nullptr;
}

std::vector<std::string> BoxWatch::texts() const {
    std::vector<std::string> out;
    for (const SeenBox& box : seen) out.push_back(box.text);
    return out;
}

LRESULT CALLBACK BoxWatch::hook(int code, WPARAM wparam, LPARAM lparam) {
    auto* self = watching;
    if (self && code == HCBT_SETFOCUS) self->focused_ = reinterpret_cast<HWND>(wparam);
    HWND box = reinterpret_cast<HWND>(wparam);
    // A box can activate more than once, for instance when `whileopen` moves the activation away
    // and back. Its handle is noted before anything else, so it is recorded and answered once.
    if (self && code == HCBT_ACTIVATE && classname(box) == "#32770" &&
        std::find(self->answered_.begin(), self->answered_.end(), box) == self->answered_.end()) {
        self->answered_.push_back(box);
        SeenBox seen;
        seen.caption = windowtext(box);
        wchar_t text[4096] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 4096);
        seen.text = platform::win32::narrow(text);
        for (HWND child : children(box)) {
            // The box is not shown yet as it activates: the controls' own flag says it.
            if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
            const std::string kind = classname(child);
            const LONG style = GetWindowLongA(child, GWL_STYLE);
            if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON &&
                SendMessageA(child, STM_GETICON, 0, 0))
                seen.icon = true;
            if (kind == "Button") {
                seen.buttons.push_back(windowtext(child));
                // The default push button is the one Enter presses.
                if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                    seen.defaultbutton = GetDlgCtrlID(child);
            }
            // A box gives its default button the focus as it starts (Wine marks it default
            // only then).
            if (kind == "Button" && !seen.defaultbutton && child == self->focused_)
                seen.defaultbutton = GetDlgCtrlID(child);
        }
        HWND owner = GetWindow(box, GW_OWNER);
        seen.ownerdisabled = owner && !IsWindowEnabled(owner);
        seen.owner = owner;
        // Stored before the callback runs, so `whileopen` finds the box in the list too. The
        // callback gets the local copy, which stays valid even if it calls `clear()`.
        self->seen.push_back(seen);
        if (self->whileopen) self->whileopen(seen);
        HWND ok = GetDlgItem(box, IDOK);
        // Posted, because the box is still activating: the click waits in the queue until the
        // box's own message loop takes it. `answer` counts only where no control has the id IDOK.
        PostMessageA(ok ? ok : GetDlgItem(box, self->answer), BM_CLICK, 0, 0);
    }
    // The result must be passed on: a nonzero return from this kind of hook would stop the
    // activation or focus change.
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

void pump(const std::function<bool(MSG&)>& dialogmessage) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The loop's end stays for the loop that a test runs after.
        if (message.message == WM_QUIT) {
            // Reading WM_QUIT removed it, so it is posted again with its exit code. Without the
            // return, this loop would fetch it again without end.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // True means the callback has dealt with the message, which is then neither translated nor
        // dispatched.
        if (dialogmessage && dialogmessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Texts as the windows hold them, wide, in the program's text (UTF-8).
std::string windowtext(HWND window) {
    // One more than the length for the terminator, then cut to what was copied: "abc" takes a
    // buffer of 4 and ends at 3. A failed read gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        std::max(0, GetWindowTextW(window, text.data(), static_cast<int>(text.size())))));
    return platform::win32::narrow(text);
}

std::vector<std::string> listitems(HWND list) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1,
                          L'\0');
        const LRESULT length =
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        // LB_ERR is negative, so it is raised to 0 before it becomes a size.
        item.resize(static_cast<std::size_t>(std::max<LRESULT>(0, length)));
        items.push_back(platform::win32::narrow(item));
    }
    return items;
}

int listselection(HWND list) {
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

RECT placeinparent(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    // The rectangle is mapped from the screen as two points, its top left and bottom right
    // corners.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void clickitem(HWND list, int index) { clickat(list, itemcentre(list, index)); }

void doubleclickitem(HWND list, int index) { doubleclickat(list, itemcentre(list, index)); }

void clickat(HWND window, POINT at) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point(at.x, at.y));
    SendMessageA(window, WM_LBUTTONUP, 0, point(at.x, at.y));
}

// The order Windows itself uses: press, release, double-click in place of the second press,
// release.
void doubleclickat(HWND window, POINT at) {
    clickat(window, at);
    SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, point(at.x, at.y));
    SendMessageA(window, WM_LBUTTONUP, 0, point(at.x, at.y));
}

void clickbutton(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

// Goes straight to the control, one message per UTF-16 unit, and lands at the caret or replaces
// the selection.
void type(HWND edit, const std::string& text) {
    for (wchar_t c : platform::win32::widen(text)) SendMessageW(edit, WM_CHAR, c, 1);
}

// Tooltip windows are not children of the window they serve, so they are sought among the thread's
// windows by class and owner. The tool is the one whose id is the control's handle; with none, the
// result is empty.
std::string tooltiptext(HWND control) {
    HWND top = GetAncestor(control, GA_ROOT);
    for (HWND tips : threadwindows()) {
        if (classname(tips) != TOOLTIPS_CLASSA || GetWindow(tips, GW_OWNER) != top) continue;
        const int count = static_cast<int>(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TTTOOLINFOA tool{};
            tool.cbSize = TTTOOLINFOA_V2_SIZE;
            if (!SendMessageA(tips, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool)) ||
                tool.uId != reinterpret_cast<UINT_PTR>(control))
                continue;
            char text[512] = {};
            // The enumeration has filled in the window and id that name the tool; the text request
            // needs those and a buffer to write to.
            tool.lpszText = text;
            SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
            return text;
        }
    }
    return {};
}

}  // namespace vantelo::testing
