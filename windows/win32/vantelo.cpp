// Start-up: the main window, the patch list editor (hidden), the loop. A GUI program: no
// console window.
#include <memory>

#include "platform/platform.h"
#include "windows/win32/app.h"
#include "windows/win32/messagebox.h"

using namespace vantelo;

int main(int argc, char** argv) {
    std::unique_ptr<platform::Platform> system = platform::makeplatform(argc, argv);
    windows::win32::App app(*system, windows::win32::realboxes());
    return app.run();
}
