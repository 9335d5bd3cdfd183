// When the main window refreshes on taking the focus: coming from another of the program's
// windows yes (start-up included), from a message box or from another application no.
#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "tests/windows/qt/qtfixture.h"
#include "windows/qt/mainwindow.h"
#include "windows/qt/messagebox.h"

using namespace vantelo;
using testing::QtGame;
using testing::selectedrow;
using testing::texts;

class ActivationTest : public QObject {
    Q_OBJECT

private slots:
    void journey_data();
    void journey();
    void clickthatcomesback();
    void realboxdoesnotrefresh();
};

namespace {

constexpr const char* nodata = "Attention! not in multi, simpatch or shellpat!";

// Without the game data every refresh says so once: the count of these is the count of
// refreshes.
int refreshes(const testing::Recorder& boxes) {
    auto m = boxes.messages();
    return int(std::count(m.begin(), m.end(), nodata));
}

bool focus(QWidget* window) {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    // Back from "another application" the platform's focus never left (there is no other
    // application here), so the toolkit is told directly, as the system would tell it.
    if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
    QApplication::processEvents();
    return QApplication::activeWindow() == window;
}

}  // namespace

void ActivationTest::journey_data() {
    // Steps: "main", "editor" (another window of the program), "box" (a message box opens
    // over the window that has the focus and closes again, giving it back), "away" (another
    // application takes the focus).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("expected");
    QTest::newRow("start-up") << QStringList{"main"} << 1;
    QTest::newRow("to the editor and back") << QStringList{"main", "editor", "main"} << 2;
    QTest::newRow("twice to the editor and back")
        << QStringList{"main", "editor", "main", "editor", "main"} << 3;
    QTest::newRow("editor, other application, main")
        << QStringList{"main", "editor", "away", "main"} << 2;
    QTest::newRow("other application and back") << QStringList{"main", "away", "main"} << 1;
    QTest::newRow("box over the main window") << QStringList{"main", "box"} << 1;
    QTest::newRow("box, other application, back")
        << QStringList{"main", "box", "away", "main"} << 1;
    QTest::newRow("box over the editor, then main")
        << QStringList{"main", "editor", "box", "main"} << 2;
    QTest::newRow("editor first") << QStringList{"editor", "main"} << 1;
    QTest::newRow("editor only") << QStringList{"editor", "box", "away", "editor"} << 0;
}

void ActivationTest::journey() {
    QFETCH(QStringList, steps);
    QFETCH(int, expected);
    QtGame game;
    game.nodata();
    game.folder("first");
    windows::qt::MainWindow& w = game.open();
    QWidget editor;
    editor.setWindowTitle("editor");
    editor.move(600, 140);
    editor.resize(200, 100);

    QWidget* current = nullptr;
    int selectedat = -1;  // refreshes so far when the user picked a folder
    for (const QString& step : steps) {
        if (step == "main" || step == "editor") {
            current = step == "main" ? static_cast<QWidget*>(&w) : &editor;
            QVERIFY(focus(current));
        } else if (step == "box") {
            QMessageBox box(QMessageBox::NoIcon, "Vantelo", "a message", QMessageBox::Ok, current);
            QVERIFY(focus(&box));
            box.close();
            QVERIFY(focus(current));
        } else {
            QApplication::setActiveWindow(nullptr);
            QApplication::processEvents();
        }
        if (selectedat < 0 && w.list("patchav")->count() > 0) {
            w.list("patchav")->setCurrentRow(0);
            selectedat = refreshes(game.boxes);
        }
    }
    QCOMPARE(refreshes(game.boxes), expected);
    QCOMPARE(int(game.boxes.boxes().size()), expected);
    if (selectedat >= 0)
        QCOMPARE(selectedrow(w.list("patchav")), refreshes(game.boxes) > selectedat ? -1 : 0);
}

// Coming back from the editor by a click on a folder: the refresh comes first, so the
// click selects in the rebuilt list.
void ActivationTest::clickthatcomesback() {
    QtGame game;
    game.folder("first");
    game.folder("second");
    windows::qt::MainWindow& w = game.open();
    QWidget editor;
    QVERIFY(focus(&w));
    QVERIFY(focus(&editor));
    game.folder("third");
    // The activation and the press arrive together, as they do from the system.
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.list("patchav")->viewport(), Qt::LeftButton, {},
                      w.list("patchav")->visualItemRect(w.list("patchav")->item(1)).center());
    QApplication::processEvents();
    QCOMPARE(texts(w.list("patchav")), QStringList({"first", "second", "third"}));
    QCOMPARE(selectedrow(w.list("patchav")), 1);
}

// The real, modal box: its closing hands the focus back to the main window, and that must
// not start the refresh (and so the box) again. Wrongly counted, each box would open the
// next inside its own closing without end: the focus goes back after the first few only,
// so that such a run ends at once with the boxes it saw.
void ActivationTest::realboxdoesnotrefresh() {
    QtGame game;
    game.nodata();
    game.folder("first");
    windows::qt::MainWindow& w = game.open(windows::qt::realboxes());
    QStringList seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->text();
            box->button(QMessageBox::Ok)->click();
            // What the system does as the box goes: the focus back to the main window.
            if (seen.size() < 3) w.activateWindow();
        }
    });
    closer.start(0);
    const bool focused = focus(&w);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    closer.stop();
    QCOMPARE(seen, QStringList{nodata});
    QVERIFY(focused);
    QCOMPARE(texts(w.list("patchav")), QStringList{"first"});
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w));
}

QTEST_MAIN(ActivationTest)
#include "activation_test.moc"
