// The main window's logic: the refresh, the two switches, the double-click lookup and the
// click on the free area, against the main window's view.
#pragma once

#include <string>

#include "platform/platform.h"
#include "store/switching.h"
#include "windows/messages.h"
#include "windows/view.h"

namespace vantelo::windows {

class Tplistedit;

class Tvantelo {
public:
    Tvantelo(platform::Platform& platform, MessageBoxes& boxes, MainView& view)
        : platform_(platform), boxes_(boxes), view_(view) {}

    // Each handler runs inside the guard: the program's errors end it in the error box.
    void FormActivate();
    void mkpflistClick(Tplistedit& editor);  // mkpflist.cpp
    void turnonClick();
    void turnoffClick();
    void FormClick();
    void patchonDblClick();

    platform::Platform& platform() { return platform_; }
    MessageBoxes& boxes() { return boxes_; }

private:
    void refresh();
    void rebuildactive();
    void switchselected(store::Direction direction);

    platform::Platform& platform_;
    MessageBoxes& boxes_;
    MainView& view_;
};

// The wait cursor for as long as it lives.
class Busy {
public:
    explicit Busy(MainView& view) : view_(view) { view_.busy(true); }
    ~Busy() { view_.busy(false); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    MainView& view_;
};

}  // namespace vantelo::windows
