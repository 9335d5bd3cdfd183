// Draws the real main window as a user sees it after turning one patch on, into a PNG; with
// two more outputs, also the patch list editor open on that patch's list and the main window
// during a switch, each under a title bar that shows its caption (offscreen, Qt draws none).
// Run from a program folder (the copy of the demo), with the tool placed in it:
//   grabmain OUTPUT.png [PATCH [EDITOR.png SWITCHING.png]]
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include "docs/tool/printedboxes.h"
#include "platform/platform.h"
#include "store/switching.h"
#include "windows/qt/app.h"

namespace {

// The window's picture under a plain title bar with its caption.
QImage withcaption(QWidget& window) {
    const QPixmap client = window.grab();
    const int bar = 22;
    QImage image(client.width(), client.height() + bar, QImage::Format_RGB32);
    QPainter paint(&image);
    paint.fillRect(0, 0, image.width(), bar, QColor(0, 0, 128));
    paint.setPen(Qt::white);
    QFont font = window.font();
    font.setBold(true);
    paint.setFont(font);
    paint.drawText(QRect(6, 0, image.width() - 12, bar), Qt::AlignVCenter | Qt::AlignLeft,
                   window.windowTitle());
    paint.drawPixmap(0, bar, client);
    return image;
}

bool save(const QImage& image, const char* path) {
    if (image.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", path);
    return false;
}

}  // namespace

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
    if (argc < 5) return 0;

    // The editor on the patch's list, its caption naming the folder.
    window.mkpflistClick();
    while (window.form().working()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    if (!save(withcaption(program.plistedit()), argv[3])) return 1;
    program.plistedit().hide();

    // A switch as it stands while it prepares: a stand-in that tells its count and waits
    // until the window has been drawn, so that no file changes.
    std::atomic<bool> drawn = false;
    int ticks = 0;
    window.form().setclock([&] { return static_cast<double>(ticks++); });
    window.form().setswitch([&](vantelo::platform::Platform&, const std::string&,
                                vantelo::store::Direction, bool, const vantelo::store::MessageSink&,
                                const vantelo::store::SwitchOptions& options) {
        options.progress(vantelo::store::Phase::deciding, 5000, 5000);
        options.progress(vantelo::store::Phase::preparing, 1214, 5000);
        while (!drawn) QThread::msleep(10);
        return vantelo::store::SwitchReport{};
    });
    window.turnonClick();
    while (!window.windowTitle().contains("preparing")) QApplication::processEvents();
    const bool saved = save(withcaption(window), argv[4]);
    drawn = true;
    while (window.form().working()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return saved ? 0 : 1;
}
