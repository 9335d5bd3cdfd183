// What the forms' logic needs of a window toolkit: the controls of the two windows as
// bytes and indices. Each front end (qt/, win32/) implements these over its own controls.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "windows/layout.h"

namespace vantelo::windows {

// A list box of the main window, by its name in the layout ("patchav", "patchon").
using ListBox = layout::Named<layout::mainform, layout::Kind::listbox>;

class MainView {
public:
    virtual ~MainView() = default;
    // Replaces every item, in the given order; clears the selection, scrolls to the top.
    virtual void setitems(ListBox list, const std::vector<std::string>& items) = 0;
    virtual int count(ListBox list) = 0;
    // The selected index, -1 for none.
    virtual int selectedindex(ListBox list) = 0;
    // The bytes of the item at `index` (0 <= index < count).
    virtual std::string item(ListBox list, int index) = 0;
    // Selects and scrolls into view, without moving the focus or raising an event.
    virtual void select(ListBox list, int index) = 0;
    virtual bool cautiouschecked() = 0;
    virtual void showeditorbutton() = 0;
    virtual void setcaption(const std::string& caption) = 0;
    // While long work runs beside the window: the wait cursor over the program's windows,
    // the main window's controls shown disabled (so no selection moves) and the patch list
    // editor taking no input; then all as it was before.
    virtual void busy(bool on) = 0;
    // How far that work is, shown after the caption without moving any control; empty
    // takes it away.
    virtual void setprogress(const std::string& text) = 0;
    // The same as counts, where the system shows them beside the window (the taskbar
    // button on Windows); a total of 0 takes them away.
    virtual void setmeter(std::size_t done, std::size_t total) = 0;
    // Runs `call` on the window's thread after what is queued there, in the order posted;
    // callable from any thread, returns at once. Not run once the window is gone.
    virtual void post(std::function<void()> call) = 0;
    // Closes the main window, as the user would, once work it waited for has ended.
    virtual void closewindow() = 0;
};

class EditorView {
public:
    virtual ~EditorView() = default;
    // The whole text as bytes, lines separated by CR LF.
    virtual void settext(const std::string& bytes) = 0;
    virtual std::string text() = 0;
    virtual void setcaption(const std::string& caption) = 0;
    // Shows the window if hidden and makes it the active window; does not wait for it.
    virtual void showactive() = 0;
};

}  // namespace vantelo::windows
