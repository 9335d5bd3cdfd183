// The Win32 program: the main window and the patch list editor (hidden), owned in one
// place, and the message loop that runs until the main window is closed.
#pragma once

#include <windows.h>

#include "platform/platform.h"
#include "windows/activation.h"
#include "windows/messages.h"
#include "windows/win32/editorwindow.h"
#include "windows/win32/mainwindow.h"

namespace vantelo::windows::win32 {

class App {
public:
    // Makes the windows, and the program folder the current folder.
    App(platform::Platform& platform, MessageBoxes& boxes);

    // The program's two windows.
    MainWindow& vantelo() { return vantelo_; }
    EditorWindow& plistedit() { return plistedit_; }

    // Keys that move between controls (Tab), as in a dialog; true when the message was
    // taken.
    bool dialogmessage(MSG& message);
    // Shows the main window, which takes the focus and refreshes, and runs the loop until
    // it is closed; the process's exit code.
    int run();

private:
    ActivationRule rule_;
    MainWindow vantelo_;
    EditorWindow plistedit_;
};

}  // namespace vantelo::windows::win32
