// Start-up: the application, the main window, the patch list editor (hidden), the loop.
#include <QApplication>
#include <memory>

#include "platform/platform.h"
#include "windows/qt/app.h"
#include "windows/qt/messagebox.h"

using namespace vantelo;

int main(int argc, char** argv) {
    // The command line as typed, before Qt takes its own options out of argv.
    std::unique_ptr<platform::Platform> system = platform::makeplatform(argc, argv);

    QApplication application(argc, argv);
    // The application title; also the title of every message box. Set as the name rather
    // than the display name, which Qt would append to the main window's caption.
    QApplication::setApplicationName("Vantelo");

    windows::qt::App app(*system, windows::qt::realboxes());
    return app.run();
}
