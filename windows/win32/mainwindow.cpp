#include "windows/win32/mainwindow.h"

#include <windowsx.h>

#include "windows/win32/editorwindow.h"

namespace vantelo::windows::win32 {

namespace {

constexpr DWORD liststyle =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
constexpr DWORD buttonstyle = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD labelstyle = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;

}  // namespace

MainWindow::MainWindow(platform::Platform& platform, MessageBoxes& boxes, ActivationRule& rule)
    : form_(platform, boxes, *this), rule_(rule) {
    registerclass("Tvantelo");
    create("Tvantelo", "Vantelo", box(389, 140, 430, 318));
    // In the layout's declaration order, which is also its tab order.
    patchav_ = Window::control("LISTBOX", nullptr, liststyle, WS_EX_CLIENTEDGE, id_patchav,
                               box(16, 48, 225, 137));
    patchon_ = Window::control("LISTBOX", nullptr, liststyle, WS_EX_CLIENTEDGE, id_patchon,
                               box(264, 48, 145, 137));
    Window::control("BUTTON", "Turn ON", WS_VISIBLE | buttonstyle, 0, id_turnon,
                    box(16, 192, 105, 33));
    Window::control("BUTTON", "Turn OFF", WS_VISIBLE | buttonstyle, 0, id_turnoff,
                    box(144, 192, 97, 33));
    Window::control("BUTTON", "Make/Edit Patchfilelist.txt", buttonstyle, 0, id_mkpflist,
                    box(264, 248, 145, 33));
    Window::control("STATIC", "Folders", labelstyle, 0, id_label1, box(48, 16, 34, 13));
    Window::control("STATIC", "Active", labelstyle, 0, id_label2, box(240, 16, 30, 13));
    HWND cautious = Window::control("BUTTON", "Do not overwrite critical RB default files",
                                    WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, id_cautious,
                                    box(16, 256, 217, 17));
    for (HWND list : {patchav_, patchon_}) SendMessageA(list, LB_SETITEMHEIGHT, 0, 13);
    SendMessageA(cautious, BM_SETCHECK, BST_CHECKED, 0);
    tooltip(patchav_, "Folders that (might) contain patches....");
    tooltip(patchon_, "Double click to find Patch folder....");
    tooltip(cautious, "ALL vol files / mpstring2.dat wait.pal cursors.pba action.bmp etc....");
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
        if (code == BN_CLICKED && id == id_turnon)
            form_.turnonClick();
        else if (code == BN_CLICKED && id == id_turnoff)
            form_.turnoffClick();
        else if (code == BN_CLICKED && id == id_mkpflist && editor_)
            form_.mkpflistClick(editor_->form());
        else if (code == LBN_DBLCLK && id == id_patchon)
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
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return Window::handle(message, wparam, lparam);
    }
}

// A point of the client area under no visible control; the labels count as controls
// (their clicks come here, as static controls let them through).
bool MainWindow::freearea(LPARAM at) const {
    POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    RECT client;
    GetClientRect(hwnd(), &client);
    if (!PtInRect(&client, p)) return false;
    return ChildWindowFromPointEx(hwnd(), p, CWP_SKIPINVISIBLE) == hwnd();
}

void MainWindow::setitems(ListBox which, const std::vector<std::string>& items) {
    HWND box = list(which);
    SendMessageA(box, WM_SETREDRAW, FALSE, 0);
    SendMessageA(box, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageA(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
    bytes(which) = items;
}

int MainWindow::count(ListBox which) { return static_cast<int>(bytes(which).size()); }

int MainWindow::selectedindex(ListBox which) {
    LRESULT selected = SendMessageA(list(which), LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

std::string MainWindow::item(ListBox which, int index) {
    return bytes(which).at(static_cast<std::size_t>(index));
}

void MainWindow::select(ListBox which, int index) {
    // LB_SETCURSEL scrolls the item into view and notifies no one.
    SendMessageA(list(which), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool MainWindow::cautiouschecked() {
    return SendMessageA(control(id_cautious), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::showeditorbutton() { ShowWindow(control(id_mkpflist), SW_SHOWNA); }

void MainWindow::setcaption(const std::string& caption) { SetWindowTextA(hwnd(), caption.c_str()); }

void MainWindow::busy(bool on) { setbusy(on); }

}  // namespace vantelo::windows::win32
