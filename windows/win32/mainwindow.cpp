#include "windows/win32/mainwindow.h"

#include <shobjidl.h>
#include <windowsx.h>

#include <memory>

#include "platform/win32/wide.h"
#include "windows/win32/editorwindow.h"

namespace vantelo::windows::win32 {

namespace {

// A call handed to the window's thread; lParam owns a std::function<void()>.
constexpr UINT wm_call = WM_APP + 1;

// Sent to a window once the shell has made its taskbar button; only then does the button
// take progress.
UINT taskbarbuttoncreated() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarButtonCreated");
    return message;
}

}  // namespace

MainWindow::MainWindow(platform::Platform& platform, MessageBoxes& boxes, ActivationRule& rule)
    : form_(platform, boxes, *this), rule_(rule) {
    // The taskbar's interface is a COM object of this thread; a thread that has COM
    // already in another model keeps it, and the call below then simply finds none.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)taskbarbuttoncreated();
    create();
}

MainWindow::~MainWindow() {
    if (taskbar_) taskbar_->Release();
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_ACTIVATE:
        Window::handle(message, wparam, lparam);
        // At once, before the input that came with the activation: a click on an item
        // that brings the window back must select in the rebuilt list.
        if (LOWORD(wparam) != WA_INACTIVE && rule_.activated(windows::Window::main))
            form_.FormActivate();
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(wparam), code = HIWORD(wparam);
        if (code == BN_CLICKED && id == idof("turnon"))
            form_.turnonClick();
        else if (code == BN_CLICKED && id == idof("turnoff"))
            form_.turnoffClick();
        else if (code == BN_CLICKED && id == idof("mkpflist") && editor_)
            form_.mkpflistClick(editor_->form());
        else if (code == LBN_DBLCLK && id == idof("patchon"))
            form_.patchonDblClick();
        return 0;
    }
    // A click is a press and a release over the free area; it counts on the release. The
    // second press of a double-click arrives as WM_LBUTTONDBLCLK and is no click.
    case WM_LBUTTONDOWN:
        pressedfree_ = freearea(lparam);
        if (pressedfree_) SetCapture(hwnd());
        return 0;
    case WM_LBUTTONUP:
        if (pressedfree_) {
            pressedfree_ = false;
            ReleaseCapture();
            if (freearea(lparam)) form_.FormClick();
        }
        return 0;
    case WM_LBUTTONDBLCLK: return 0;
    case WM_CAPTURECHANGED: pressedfree_ = false; return 0;
    case wm_call: {
        std::unique_ptr<std::function<void()>> call(
            reinterpret_cast<std::function<void()>*>(lparam));
        (*call)();
        return 0;
    }
    case WM_CLOSE:
        if (!form_.FormCloseQuery(editor_ ? &editor_->form() : nullptr)) return 0;
        return Window::handle(message, wparam, lparam);
    case WM_DESTROY: {
        // Calls still queued are for a window that is going: freed, not run.
        MSG queued;
        while (PeekMessageW(&queued, hwnd(), wm_call, wm_call, PM_REMOVE))
            delete reinterpret_cast<std::function<void()>*>(queued.lParam);
        PostQuitMessage(0);
        return 0;
    }
    default:
        if (message == taskbarbuttoncreated() && taskbarbuttoncreated() != 0) {
            // Once per window: the shell sends it again when Explorer restarts.
            if (!taskbar_ &&
                SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_ITaskbarList3,
                                           reinterpret_cast<void**>(&taskbar_))) &&
                FAILED(taskbar_->HrInit())) {
                taskbar_->Release();
                taskbar_ = nullptr;
            }
            setmeter(meterdone_, metertotal_);
            return 0;
        }
        return Window::handle(message, wparam, lparam);
    }
}

// The layout's rule over the controls as they stand (a label's clicks come here too, as
// static controls let them through).
bool MainWindow::freearea(LPARAM at) const {
    RECT client;
    GetClientRect(hwnd(), &client);
    return layout::freearea(
        layout::mainform, GET_X_LPARAM(at), GET_Y_LPARAM(at), client.right, client.bottom,
        [&](std::size_t row) {
            HWND child = control(row);
            RECT place{};
            GetWindowRect(child, &place);
            MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&place), 2);
            return layout::Shown{
                IsWindowVisible(child) != FALSE,
                {place.left, place.top, place.right - place.left, place.bottom - place.top}};
        });
}

void MainWindow::setitems(ListBox which, const std::vector<std::string>& items) {
    HWND box = list(which);
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        SendMessageW(box, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::win32::widen(item).c_str()));
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
    bytes_[which.row()] = items;
}

int MainWindow::count(ListBox which) { return static_cast<int>(bytes_[which.row()].size()); }

int MainWindow::selectedindex(ListBox which) {
    LRESULT selected = SendMessageW(list(which), LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

std::string MainWindow::item(ListBox which, int index) {
    return bytes_[which.row()].at(static_cast<std::size_t>(index));
}

void MainWindow::select(ListBox which, int index) {
    // LB_SETCURSEL scrolls the item into view and notifies no one.
    SendMessageW(list(which), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool MainWindow::cautiouschecked() {
    return SendMessageW(control("cautious"), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::showeditorbutton() { ShowWindow(control("mkpflist"), SW_SHOWNA); }

void MainWindow::setcaption(const std::string& caption) {
    caption_ = caption;
    showcaption();
}

// The editor takes no input while work runs, as its saving would touch the disk beside it;
// the main window's controls, which would do nothing meanwhile, look it, and a disabled list
// keeps its selection where it is. The labels, which never take input, stay as they are.
void MainWindow::busy(bool on) {
    setbusy(on);
    if (on) {
        HWND focus = GetFocus();
        focusbeforebusy_ = focus && IsChild(hwnd(), focus) ? focus : nullptr;
    }
    for (std::size_t row = 0; row < layout::mainform.controls.size(); ++row)
        if (layout::mainform.controls[row].kind != layout::Kind::label)
            EnableWindow(control(row), on ? FALSE : TRUE);
    if (!on && focusbeforebusy_ && GetActiveWindow() == hwnd()) SetFocus(focusbeforebusy_);
    if (editor_ && editor_->hwnd()) EnableWindow(editor_->hwnd(), on ? FALSE : TRUE);
}

void MainWindow::setmeter(std::size_t done, std::size_t total) {
    meterdone_ = done;
    metertotal_ = total;
    if (!taskbar_) return;
    if (total == 0) {
        taskbar_->SetProgressState(hwnd(), TBPF_NOPROGRESS);
    } else {
        taskbar_->SetProgressState(hwnd(), TBPF_NORMAL);
        taskbar_->SetProgressValue(hwnd(), done, total);
    }
}

// In the title bar, which no control's place depends on.
void MainWindow::setprogress(const std::string& text) {
    progress_ = text;
    showcaption();
}

void MainWindow::showcaption() {
    const std::string text = progress_.empty() ? caption_ : caption_ + " - " + progress_;
    SetWindowTextW(hwnd(), platform::win32::widen(text).c_str());
}

void MainWindow::post(std::function<void()> call) {
    auto* posted = new std::function<void()>(std::move(call));
    if (!PostMessageW(hwnd(), wm_call, 0, reinterpret_cast<LPARAM>(posted))) delete posted;
}

// Posted, so that the window goes after the handler that asks for it has ended.
void MainWindow::closewindow() { PostMessageW(hwnd(), WM_CLOSE, 0, 0); }

}  // namespace vantelo::windows::win32
