// What the forms' logic needs of a window toolkit: the controls of the two windows as
// bytes and indices. Each front end (qt/, win32/) implements these over its own controls.
#pragma once

#include <string>
#include <vector>

namespace vantelo::windows {

enum class ListBox { patchav, patchon };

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
    // The wait cursor over the program's windows while long work runs, and back.
    virtual void busy(bool on) = 0;
};

class EditorView {
public:
    virtual ~EditorView() = default;
    // The whole text as bytes, lines separated by CR LF.
    virtual void settext(const std::string& bytes) = 0;
    virtual std::string text() = 0;
    // Shows the window if hidden and makes it the active window; does not wait for it.
    virtual void showactive() = 0;
};

}  // namespace vantelo::windows
