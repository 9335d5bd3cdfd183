// Draws the real main window as a user sees it after turning one patch on, into a PNG.
// Run from a program folder (the copy of the demo), with the tool placed in it:
//   grabmain OUTPUT.png [PATCH]
#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <cstdio>
#include <memory>
#include <string>

#include "docs/tool/printedboxes.h"
#include "platform/platform.h"
#include "windows/qt/app.h"

int main(int argc, char** argv) {
    std::unique_ptr<vantelo::platform::Platform> system = vantelo::platform::makeplatform(1, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vantelo");
    if (argc < 2) {
        std::fputs("usage: grabmain OUTPUT.png [PATCH]\n", stderr);
        return 64;
    }
    vantelo::docs::PrintedBoxes boxes;
    vantelo::windows::qt::App program(*system, boxes);
    vantelo::windows::qt::MainWindow& window = program.vantelo();
    // Drawn without being shown: no activation, so the one refresh is this one.
    window.FormActivate();
    if (argc > 2) {
        QList<QListWidgetItem*> found =
            window.list("patchav")->findItems(argv[2], Qt::MatchExactly);
        if (found.isEmpty()) {
            std::fprintf(stderr, "no patch folder %s listed\n", argv[2]);
            return 1;
        }
        window.list("patchav")->setCurrentItem(found.first());
        window.turnonClick();
        while (window.form().working()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();
    if (!window.grab().save(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
