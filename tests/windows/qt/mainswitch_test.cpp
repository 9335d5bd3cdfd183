// "Turn ON" and "Turn OFF" from the main window: what reaches the store, what the lists show
// afterwards, and what an error from the store does to the window.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "platform/platform.h"
#include "tests/support/gate.h"
#include "tests/windows/qt/qtfixture.h"
#include "windows/qt/mainwindow.h"

using namespace vantelo;
using testing::Op;
using testing::qtexts;
using testing::QtGame;
using testing::selectedrow;
using testing::texts;

class MainSwitchTest : public QObject {
    Q_OBJECT

private slots:
    void onandoff();
    void nothingselected_data();
    void nothingselected();
    void cautiousreadatclick_data();
    void cautiousreadatclick();
    void startedelsewhereswitchesitsownfolder();
    void storeerror_data();
    void storeerror();
};

namespace {

// A click on a switch button, and the switch beside the window to its end.
void click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    auto* window = qobject_cast<windows::qt::MainWindow*>(button->window());
    QVERIFY(window && testing::finished(*window));
}

// Selects the row as a user would, with a click on it.
void pick(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

}  // namespace

void MainSwitchTest::onandoff() {
    QtGame game;
    game.file("alpha/one.txt", "1");
    game.file("alpha/two.dat", "2");
    game.folder("beta");
    game.file("one.txt", "old");
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    pick(w.list("patchav"), 0);
    QCOMPARE(w.list("patchav")->selectedItems().first()->text(), QString("alpha"));

    // The wait cursor while the files are copied, in the window that was clicked (no
    // other window comes up for it), and gone afterwards. The first copy waits until the
    // window has been looked at.
    testing::Gate seen;
    int copies = 0;
    game.platform.fail(Op::copyfile, platform::error_access_denied, 1, -1, [&](const std::string&) {
        if (++copies == 1) seen.wait(10);
        return false;
    });
    const QWidgetList windows = QApplication::topLevelWidgets();
    QTest::mouseClick(w.button("turnon"), Qt::LeftButton);
    QVERIFY(w.form().working());
    const QCursor* cursor = QApplication::overrideCursor();
    QVERIFY(cursor && cursor->shape() == Qt::WaitCursor);
    seen.open();
    QVERIFY(testing::finished(w));
    QCOMPARE(copies, 2);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(QApplication::topLevelWidgets(), windows);
    game.platform.heal(Op::copyfile);
    QCOMPARE(game.tmp.read("game/multi/one.txt"), std::string("1"));
    QCOMPARE(game.tmp.read("game/multi/two.dat"), std::string("2"));
    QCOMPARE(texts(w.list("patchon")), QStringList{"alpha.act"});
    QCOMPARE(selectedrow(w.list("patchav")), 0);
    QCOMPARE(texts(w.list("patchav")), QStringList({"alpha", "beta"}));

    pick(w.list("patchon"), 0);
    click(w.button("turnoff"));
    QVERIFY(!game.exists("one.txt") && !game.exists("two.dat") && !game.exists("alpha.act"));
    QVERIFY(game.exists("alpha/one.txt"));
    QCOMPARE(w.list("patchon")->count(), 0);
    QCOMPARE(selectedrow(w.list("patchav")), 0);
    QVERIFY(game.boxes.boxes().empty());
}

void MainSwitchTest::nothingselected_data() {
    QTest::addColumn<bool>("on");
    QTest::newRow("turn on") << true;
    QTest::newRow("turn off") << false;
}

// No selection: the message, nothing switched, and the active list is rebuilt all the same.
void MainSwitchTest::nothingselected() {
    QFETCH(bool, on);
    QtGame game;
    game.file("alpha/one.txt");
    game.file("alpha.act");
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    game.file("later.act");
    std::filesystem::remove(game.path("alpha.act"));
    pick(w.list("patchon"), 0);
    click(on ? w.button("turnon") : w.button("turnoff"));
    QCOMPARE(qtexts(game.boxes.messages()), QStringList{"Select a folder first!!"});
    QVERIFY(!game.exists("one.txt"));
    QCOMPARE(texts(w.list("patchon")), QStringList{"later.act"});
    QCOMPARE(selectedrow(w.list("patchon")), -1);
}

void MainSwitchTest::cautiousreadatclick_data() {
    QTest::addColumn<bool>("checked");
    QTest::newRow("checked: critical file skipped") << true;
    QTest::newRow("unchecked: critical file copied") << false;
}

void MainSwitchTest::cautiousreadatclick() {
    QFETCH(bool, checked);
    QtGame game;
    game.file("mod/rb.vol", "patched");
    game.file("mod/plain.txt", "p");
    game.file("rb.vol", "original");
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    pick(w.list("patchav"), 0);
    QVERIFY(w.checkbox("cautious")->isChecked());
    // The box is changed after the selection, right before the click.
    if (!checked) QTest::mouseClick(w.checkbox("cautious"), Qt::LeftButton);
    QCOMPARE(w.checkbox("cautious")->isChecked(), checked);
    click(w.button("turnon"));
    QCOMPARE(game.tmp.read("game/multi/rb.vol"), std::string(checked ? "original" : "patched"));
    QCOMPARE(game.tmp.read("game/multi/plain.txt"), std::string("p"));
    QCOMPARE(game.boxes.messages().size(), std::size_t(checked ? 1 : 0));
    if (checked) QVERIFY(QString::fromStdString(game.boxes.messages()[0]).contains("rb.vol"));
    QCOMPARE(texts(w.list("patchon")), QStringList{"mod.act"});
}

// Started in another folder, the program works in its own: an argument is found there and
// switched there, where its marker is listed; the other folder is not touched.
void MainSwitchTest::startedelsewhereswitchesitsownfolder() {
    QtGame game({"MyMod"});
    game.file("MyMod/in-program.txt");
    game.tmp.file("game/other/MyMod/in-current.txt");
    testing::CurrentFolder cd(game.tmp.path() / "game/other");
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    QCOMPARE(texts(w.list("patchav")), QStringList{"MyMod"});
    pick(w.list("patchav"), 0);
    click(w.button("turnon"));
    QVERIFY(game.exists("in-program.txt"));
    QVERIFY(game.exists("MyMod.act"));
    QCOMPARE(texts(w.list("patchon")), QStringList{"mymod.act"});
    click(w.button("turnoff"));
    QVERIFY(!game.exists("in-program.txt"));
    QVERIFY(!game.exists("MyMod.act"));
    QCOMPARE(w.list("patchon")->count(), 0);
    QVERIFY(!game.tmp.exists("game/other/in-current.txt"));
    QVERIFY(!game.tmp.exists("game/other/MyMod.act"));
    QVERIFY(game.boxes.messages().empty());
}

void MainSwitchTest::storeerror_data() {
    QTest::addColumn<bool>("withlist");  // the patch folder holds a patch file list
    QTest::addColumn<int>("op");         // the failing platform call
    QTest::addColumn<QString>("error");  // "@" stands for the patch file list's path
    QTest::addColumn<bool>("copied");
    QTest::newRow("patch file list cannot be opened")
        << true << int(Op::readfile) << "Cannot open file mod\\patchfilelist.txt" << false;
    QTest::newRow("marker cannot be written")
        << false << int(Op::writefile) << "File access denied" << true;
}

// The error ends the click: error box, and the active list is not rebuilt.
void MainSwitchTest::storeerror() {
    QFETCH(bool, withlist);
    QFETCH(int, op);
    QFETCH(QString, error);
    QFETCH(bool, copied);
    QtGame game;
    game.file("mod/file.txt");
    if (withlist) game.file("mod/patchfilelist.txt", "file.txt\r\n");
    game.file("old.act");
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    pick(w.list("patchav"), 0);
    game.file("new.act");
    game.platform.fail(static_cast<Op>(op), platform::error_access_denied);
    click(w.button("turnon"));
    QCOMPARE(qtexts(game.boxes.errors()), QStringList{error});
    QCOMPARE(game.exists("file.txt"), copied);
    QCOMPARE(texts(w.list("patchon")), QStringList{"old.act"});
    QCOMPARE(selectedrow(w.list("patchav")), 0);
    // The window goes on working once the fault is gone.
    game.platform.heal(static_cast<Op>(op));
    click(w.button("turnon"));
    QCOMPARE(game.boxes.errors().size(), std::size_t(1));
    QCOMPARE(texts(w.list("patchon")), QStringList({"mod.act", "new.act", "old.act"}));
}

QTEST_MAIN(MainSwitchTest)
#include "mainswitch_test.moc"
