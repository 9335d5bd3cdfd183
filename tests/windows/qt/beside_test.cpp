// The Qt main window while a switch runs beside it, as far as Qt's own part goes: its
// event loop goes on (a timer fires), the caption shows how far the switch is, real clicks
// and keys made meanwhile start nothing, a real close waits for the switch, and the
// switch's messages are shown on the window's thread. What the logic does meanwhile is
// tested once, toolkit-free (tests/windows/beside_test.cpp).
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "store/switching.h"
#include "tests/support/gate.h"
#include "tests/windows/qt/qtfixture.h"
#include "windows/qt/mainwindow.h"

using namespace vantelo;
using testing::Op;
using testing::QtGame;

class BesideTest : public QObject {
    Q_OBJECT

private slots:
    void timerfiresandinputstartsnothing();
    void closingwaitsfortheswitch();
    void closingasks_data();
    void closingasks();
    void controlsdisabledmeanwhile();
    void skipmessagesonthewindowsthread();
};

namespace {

// A patch of small files, with the switch held at its middle copy or deletion until the
// test lets it go, and every progress count shown at once.
struct Held {
    Held(QtGame& game, windows::qt::MainWindow& window, int count) : game(game), total(count) {
        for (int i = 0; i < count; ++i) game.file("big/f" + std::to_string(i) + ".txt");
        window.form().setclock([this] { return static_cast<double>(ticks++); });
    }
    void at(Op op) {
        gate = std::make_unique<testing::Gate>();
        done = 0;
        game.platform.fail(op, platform::error_access_denied, 1, -1, [this](const std::string&) {
            // A switch on the window's own thread would wait for nothing here.
            if (++done == total / 2) gate->wait(5);
            return false;
        });
    }
    int switched() const {
        int there = 0;
        for (int i = 0; i < total; ++i) there += game.exists("f" + std::to_string(i) + ".txt");
        return there;
    }

    QtGame& game;
    int total;
    std::atomic<int> done = 0, ticks = 0;
    std::unique_ptr<testing::Gate> gate;
};

bool showsprogress(const QWidget& window) {
    static const QRegularExpression counts(
        "^Vantelo - (deciding|preparing|putting in place) [0-9]+ of [0-9]+ names$");
    return counts.match(window.windowTitle()).hasMatch();
}

// Serves the event loop until `seen` holds while the switch still runs.
template <class Seen>
bool whileswitching(windows::qt::MainWindow& window, Seen seen) {
    return QTest::qWaitFor([&] { return seen() || !window.form().working(); }, 20000) &&
           window.form().working();
}

void pick(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// The controls of the window that take input now, by name.
QStringList enabled(const windows::qt::MainWindow& window) {
    QStringList names;
    for (std::size_t row = 0; row < windows::layout::mainform.controls.size(); ++row)
        if (window.control(row)->isEnabled()) names << window.control(row)->objectName();
    return names;
}

void postclick(QWidget* widget, QPoint at) {
    const QPointF local(at), global(widget->mapToGlobal(at));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
}

}  // namespace

// Turn ON with a timer that must fire during it, the count in the caption, gone after; then
// Turn OFF with Turn ON clicked, pressed by key and the free area clicked meanwhile.
void BesideTest::timerfiresandinputstartsnothing() {
    QtGame game;
    windows::qt::MainWindow& w = game.open();
    Held held(game, w, 400);
    w.FormActivate();
    pick(w.list("patchav"), 0);
    held.at(Op::copyfile);
    bool fired = false, firedwhileswitching = false;
    QTimer::singleShot(0, &w, [&] {
        fired = true;
        firedwhileswitching = w.form().working();
    });
    QTest::mouseClick(w.button("turnon"), Qt::LeftButton);
    QVERIFY(whileswitching(w, [&] { return fired && showsprogress(w); }));
    QVERIFY(firedwhileswitching);
    held.gate->open();
    QVERIFY(testing::finished(w));
    QCOMPARE(w.windowTitle(), QString("Vantelo"));

    const int copies = game.platform.calls(Op::copyfile);
    held.at(Op::deletefile);
    QTest::mouseClick(w.button("turnoff"), Qt::LeftButton);
    QVERIFY(whileswitching(w, [&] { return showsprogress(w); }));
    postclick(w.button("turnon"), w.button("turnon")->rect().center());
    w.button("turnon")->setFocus();
    QCoreApplication::postEvent(w.button("turnon"),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}));
    QCoreApplication::postEvent(w.button("turnon"),
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}));
    postclick(&w, {4, 4});  // the free area
    QCoreApplication::processEvents();
    QTest::mouseClick(w.button("turnon"), Qt::LeftButton);
    QVERIFY(w.form().working());
    held.gate->open();
    QVERIFY(testing::finished(w));
    QCoreApplication::processEvents();
    QVERIFY(!w.form().working());
    // Turn ON ran neither then nor after.
    QCOMPARE(held.switched(), 0);
    QVERIFY(!game.exists("big.act"));
    QCOMPARE(game.platform.calls(Op::copyfile), copies);
    QCOMPARE(w.windowTitle(), QString("Vantelo"));
}

// Closed halfway, the window says it waits, stays, and closes once the switch has ended.
void BesideTest::closingwaitsfortheswitch() {
    QtGame game;
    windows::qt::MainWindow& w = game.open();
    Held held(game, w, 200);
    w.show();
    w.FormActivate();
    pick(w.list("patchav"), 0);
    held.at(Op::copyfile);
    QTest::mouseClick(w.button("turnon"), Qt::LeftButton);
    QVERIFY(whileswitching(w, [&] { return showsprogress(w); }));
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY2(w.windowTitle().endsWith(", closing when done"), qPrintable(w.windowTitle()));
    held.gate->open();
    // The close comes with the switch's end, in the same call on the window's thread.
    QVERIFY(testing::finished(w));
    QVERIFY(!w.isVisible());
}

void BesideTest::closingasks_data() {
    QTest::addColumn<bool>("stop");
    QTest::newRow("Yes: stopped and put back") << true;
    QTest::newRow("No: finished") << false;
}

// A real close during a switch asks whether to stop; the answer reaches the switch, and the
// window goes once the switch has returned.
void BesideTest::closingasks() {
    QFETCH(bool, stop);
    QtGame game;
    game.folder("alpha");
    windows::qt::MainWindow& w = game.open();
    w.show();
    w.FormActivate();
    testing::Gate held;
    std::atomic<bool> stopseen = false, finished = false;
    w.form().setswitch([&](platform::Platform&, const std::string&, store::Direction, bool,
                           const store::MessageSink&, const store::SwitchOptions& options) {
        options.progress(store::Phase::deciding, 0, 1);
        held.wait(20);
        store::SwitchReport report;
        stopseen = options.stop && options.stop->load();
        report.stopped = stopseen;
        finished = !stopseen;
        return report;
    });
    pick(w.list("patchav"), 0);
    game.boxes.answer = stop;
    QTest::mouseClick(w.button("turnon"), Qt::LeftButton);
    QVERIFY(w.form().working());
    QVERIFY(!w.close());
    QCOMPARE(game.boxes.questions().size(), std::size_t(1));
    QVERIFY(w.isVisible());
    const QString note = stop ? "stopping, closing when done" : "closing when done";
    QVERIFY2(w.windowTitle().endsWith(note), qPrintable(w.windowTitle()));
    held.open();
    QVERIFY(testing::finished(w));
    QVERIFY(!w.isVisible());
    QCOMPARE(bool(stopseen), stop);
    QCOMPARE(bool(finished), !stop);
    QCOMPARE(game.boxes.questions().size(), std::size_t(1));
}

// During a switch the controls that would do nothing look it and a click moves no
// selection; afterwards each is as it was, the selection and the focus included.
void BesideTest::controlsdisabledmeanwhile() {
    QtGame game;
    game.folder("beta");
    windows::qt::MainWindow& w = game.open();
    Held held(game, w, 20);
    w.show();
    // The activation, and its refresh, before the switch.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    pick(w.list("patchav"), 1);  // big
    held.at(Op::copyfile);
    QTest::mouseClick(w.button("turnon"), Qt::LeftButton);
    QVERIFY(w.form().working());
    QCOMPARE(enabled(w), QStringList({"Label1", "Label2"}));
    pick(w.list("patchav"), 0);
    QTest::keyClick(w.list("patchav"), Qt::Key_Up);
    QCOMPARE(testing::selectedrow(w.list("patchav")), 1);
    held.gate->open();
    QVERIFY(testing::finished(w));
    QCOMPARE(enabled(w).size(), qsizetype(windows::layout::mainform.controls.size()));
    QVERIFY(w.button("mkpflist")->isHidden());
    QCOMPARE(testing::selectedrow(w.list("patchav")), 1);
    // The focus back on the button clicked.
    QCOMPARE(QApplication::focusWidget(), w.button("turnon"));
    QCOMPARE(held.switched(), 20);
}

// Cautious mode's skip messages, posted from the switch, each shown on the window's thread.
void BesideTest::skipmessagesonthewindowsthread() {
    QtGame game;
    std::string list;
    for (const char* name : {"b.txt", "rb.vol", "a.txt", "cursors.pba", "c.txt", "wait.pal"}) {
        game.file(std::string("mod/") + name, "p");
        list += std::string(name) + "\r\n";
    }
    game.file("mod/patchfilelist.txt", list);
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    pick(w.list("patchav"), 0);
    QList<bool> onwindow;
    game.boxes.whileopen = [&](const testing::Recorder::Box&) {
        onwindow << (QThread::currentThread() == qApp->thread());
    };
    QTest::mouseClick(w.button("turnon"), Qt::LeftButton);
    QVERIFY(testing::finished(w));
    QCOMPARE(onwindow, QList<bool>({true, true, true}));
}

QTEST_MAIN(BesideTest)
#include "beside_test.moc"
