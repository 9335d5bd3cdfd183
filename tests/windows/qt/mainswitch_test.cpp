// "Turn ON" and "Turn OFF" from the real buttons of the Qt main window: the wait cursor in
// the window clicked, the lists shown afterwards, and the real check box read at the
// click. What the switch does is the logic's test (tests/windows/main_test.cpp).
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/platform.h"
#include "tests/support/gate.h"
#include "tests/windows/qt/qtfixture.h"
#include "windows/qt/mainwindow.h"

using namespace vantelo;
using testing::Op;
using testing::QtGame;
using testing::selectedrow;
using testing::texts;

class MainSwitchTest : public QObject {
    Q_OBJECT

private slots:
    void onandoff();
    void cautiousreadatclick_data();
    void cautiousreadatclick();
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
    QCOMPARE(texts(w.list("patchon")), QStringList{"alpha.act"});
    QCOMPARE(selectedrow(w.list("patchav")), 0);
    QCOMPARE(texts(w.list("patchav")), QStringList({"alpha", "beta"}));

    pick(w.list("patchon"), 0);
    click(w.button("turnoff"));
    QVERIFY(!game.exists("alpha.act"));
    QCOMPARE(w.list("patchon")->count(), 0);
    QCOMPARE(selectedrow(w.list("patchav")), 0);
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
    QCOMPARE(game.boxes.messages().size(), std::size_t(checked ? 1 : 0));
}

QTEST_MAIN(MainSwitchTest)
#include "mainswitch_test.moc"
