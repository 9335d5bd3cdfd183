// The Qt program: the main window and the patch list editor (hidden), owned in one place,
// and the event loop that runs until the main window is closed.
#pragma once

#include "platform/platform.h"
#include "windows/activation.h"
#include "windows/messages.h"
#include "windows/qt/activation.h"
#include "windows/qt/editorwindow.h"
#include "windows/qt/mainwindow.h"

namespace vantelo::windows::qt {

class App {
public:
    // After the QApplication is made. Makes the windows, and the program folder the
    // current folder.
    App(platform::Platform& platform, MessageBoxes& boxes);

    // The program's two windows.
    MainWindow& vantelo() { return vantelo_; }
    EditorWindow& plistedit() { return plistedit_; }

    // Shows the main window, which takes the focus and refreshes, and runs the loop until
    // it is closed; the process's exit code.
    int run();

private:
    ActivationRule rule_;
    MainWindow vantelo_;
    EditorWindow plistedit_;
    Activation activation_;  // last: it watches the windows above
};

}  // namespace vantelo::windows::qt
