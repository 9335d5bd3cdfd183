#include "windows/qt/app.h"

#include <QApplication>

#include "windows/programfolder.h"

namespace vantelo::windows::qt {

App::App(platform::Platform& platform, MessageBoxes& boxes)
    : vantelo_(platform, boxes),
      plistedit_(platform, boxes),
      activation_(vantelo_, rule_, [this] { vantelo_.FormActivate(); }) {
    vantelo_.seteditor(&plistedit_);
    // Before the first refresh, which the first activation in run() brings.
    // A folder that cannot be entered leaves the current one: the program runs there.
    (void)enterprogramfolder(platform);
}

int App::run() {
    vantelo_.show();
    // Ask for the focus, which also brings the first refresh where no window manager
    // hands it out by itself.
    vantelo_.activateWindow();
    return QApplication::exec();
}

}  // namespace vantelo::windows::qt
