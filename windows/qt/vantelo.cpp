// Start-up: the application, the main window, the patch list editor (hidden), the loop.
#include <QApplication>
#include <memory>

#include "platform/platform.h"
#include "windows/qt/editorwindow.h"
#include "windows/qt/mainwindow.h"
#include "windows/qt/messagebox.h"

using namespace vantelo;

int main(int argc, char** argv) {
    // The command line as typed, before Qt takes its own options out of argv.
    std::unique_ptr<platform::Platform> system = platform::makeplatform(argc, argv);

    QApplication app(argc, argv);
    // The application title; also the title of every message box. Set as the name rather
    // than the display name, which Qt would append to the main window's caption.
    QApplication::setApplicationName("Vantelo");

    windows::MessageBoxes& boxes = windows::qt::realboxes();
    windows::qt::MainWindow main(*system, boxes);
    windows::qt::vantelo = &main;
    windows::qt::EditorWindow editor(*system, boxes);
    windows::qt::plistedit = &editor;
    // Closing the main window ends the program, whether or not the editor is open.
    editor.setAttribute(Qt::WA_QuitOnClose, false);
    editor.hide();

    main.show();
    // Ask for the focus, which also brings the first refresh where no window manager
    // hands it out by itself.
    main.activateWindow();
    int code = app.exec();
    windows::qt::plistedit = nullptr;
    windows::qt::vantelo = nullptr;
    return code;
}
