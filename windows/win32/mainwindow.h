// The main window on plain Win32: the layout's controls, handing each event to the form's
// logic.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "windows/activation.h"
#include "windows/messages.h"
#include "windows/patchonoff.h"
#include "windows/view.h"
#include "windows/win32/window.h"

struct ITaskbarList3;

namespace vantelo::windows::win32 {

class EditorWindow;

// Control identifiers from 101 on, clear of IDOK and IDCANCEL, which Enter and Escape send.
class MainWindow : public FormWindow<layout::mainform, 101>, private MainView {
public:
    MainWindow(platform::Platform& platform, MessageBoxes& boxes, ActivationRule& rule);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The progress the taskbar button shows, as ITaskbarList3 was told it: a total of 0
    // for none. Kept for the tests, as the system has no call that reads it back.
    std::size_t meterdone() const { return meterdone_; }
    std::size_t metertotal() const { return metertotal_; }
    bool hastaskbar() const { return taskbar_ != nullptr; }

    void seteditor(EditorWindow* editor) { editor_ = editor; }
    Tvantelo& form() { return form_; }

protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    HWND list(ListBox which) const { return control(which.row()); }
    bool freearea(LPARAM at) const;

    void setitems(ListBox which, const std::vector<std::string>& items) override;
    int count(ListBox which) override;
    int selectedindex(ListBox which) override;
    std::string item(ListBox which, int index) override;
    void select(ListBox which, int index) override;
    bool cautiouschecked() override;
    void showeditorbutton() override;
    void setcaption(const std::string& caption) override;
    void busy(bool on) override;
    void setprogress(const std::string& text) override;
    void setmeter(std::size_t done, std::size_t total) override;
    void post(std::function<void()> call) override;
    void closewindow() override;
    void showcaption();

    std::string caption_ = "Vantelo", progress_;
    Tvantelo form_;
    ActivationRule& rule_;
    EditorWindow* editor_ = nullptr;
    // The bytes each list box's items came from, by the list's row in the table: the list
    // box holds them as wide text, and a name must reach the disk exactly as the folder
    // search gave it.
    std::map<std::size_t, std::vector<std::string>> bytes_;
    bool pressedfree_ = false;  // a left press on the free area, not yet released
    HWND focusbeforebusy_ = nullptr;
    std::size_t meterdone_ = 0, metertotal_ = 0;  // given back when the work has ended
    // The taskbar button's progress, made once the button exists; none where the system
    // has no such button.
    ::ITaskbarList3* taskbar_ = nullptr;
};

}  // namespace vantelo::windows::win32
