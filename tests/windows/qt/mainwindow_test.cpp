// The main window on Qt: its layout, the refresh as its widgets show it, the start-up in
// the program folder, the real double-click, the editor button and the click on the free
// area. What the logic does on each is tested once, toolkit-free (tests/windows/).
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "tests/windows/qt/qtfixture.h"
#include "windows/layout.h"
#include "windows/qt/mainwindow.h"

using namespace vantelo;
using testing::QtGame;
using testing::selectedrow;
using testing::texts;

namespace {

QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The Qt class each kind of the layout is built of.
QString qtclass(windows::layout::Kind kind) {
    switch (kind) {
    case windows::layout::Kind::label: return "QLabel";
    case windows::layout::Kind::listbox: return "QListWidget";
    case windows::layout::Kind::button: return "QPushButton";
    case windows::layout::Kind::checkbox: return "QCheckBox";
    case windows::layout::Kind::memo: return "QPlainTextEdit";
    }
    return {};
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void window();
    void tabskipshiddenbutton();
    void refreshshown();
    void startedelsewherelistsitsownfolder();
    void doubleclick_data();
    void doubleclick();
    void editorbutton();
    void freeareaclick_data();
    void freeareaclick();
};

// One row per control of the layout's table.
void MainWindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("checked");
    for (const windows::layout::Control& c : windows::layout::maincontrols) {
        const QString name = qstring(c.name);
        QTest::newRow(qPrintable(name))
            << name << qtclass(c.kind)
            << QRect(c.place.left, c.place.top, c.place.width, c.place.height) << qstring(c.caption)
            << qstring(c.tooltip) << c.hidden << c.checked;
    }
}

void MainWindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    QFETCH(bool, hidden);
    QFETCH(bool, checked);
    QtGame game;
    windows::qt::MainWindow& w = game.open();
    auto* control = w.findChild<QWidget*>(name);
    QVERIFY(control);
    QVERIFY(control->inherits(kind.toLatin1()));
    // The window's own size must not move or stretch anything.
    for (QSize size : {w.size(), QSize(900, 700), QSize(200, 150)}) {
        w.resize(size);
        QCOMPARE(control->pos(), place.topLeft());
        // A label grows to its caption where the stand-in font is wider.
        if (kind == "QLabel")
            QCOMPARE(control->size(), place.size().expandedTo(control->sizeHint()));
        else
            QCOMPARE(control->size(), place.size());
    }
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
    QCOMPARE(text, caption);
    QVERIFY(!text.contains('&'));
    QCOMPARE(control->toolTip(), tooltip);
    QCOMPARE(control->isHidden(), hidden);
    if (auto* box = qobject_cast<QCheckBox*>(control)) QCOMPARE(box->isChecked(), checked);
}

void MainWindowTest::window() {
    QtGame game;
    windows::qt::MainWindow& w = game.open();
    QCOMPARE(w.objectName(), QString("vantelo"));
    QCOMPARE(w.windowTitle(), QString("Vantelo"));
    const windows::layout::Form& form = windows::layout::mainform;
    // Where the layout says, moved only as far as the screen's work area needs (the
    // offscreen screen is narrower than the layout's desktop).
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const windows::layout::Rect place =
        windows::layout::fitted(form.place, {work.x(), work.y(), work.width(), work.height()});
    QCOMPARE(w.pos(), QPoint(place.left, place.top));
    QCOMPARE(w.font().family(), QString("MS Sans Serif"));
    QCOMPARE(w.font().pixelSize(), 11);
    QCOMPARE(w.palette().color(QPalette::Window), w.palette().color(QPalette::Button));
    QVERIFY(w.button("mkpflist")->isHidden());
    QVERIFY(w.checkbox("cautious")->isChecked());
    QVERIFY(w.list("patchav")->count() == 0 && w.list("patchon")->count() == 0);
    for (QListWidget* list : {w.list("patchav"), w.list("patchon")}) {
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        list->addItems({"zeta", "alpha"});
        QCOMPARE(texts(list), QStringList({"zeta", "alpha"}));
        QCOMPARE(list->visualItemRect(list->item(1)).height(), windows::layout::itemheight);
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The outer size includes whatever frame the system draws, and the client still holds
    // every control.
    QCOMPARE(w.frameGeometry(), QRect(place.left, place.top, form.place.width, form.place.height));
    for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(w.rect().contains(c->geometry()), qPrintable(c->objectName()));
}

// Tab walks the layout's order and passes over the editor button while it is hidden.
void MainWindowTest::tabskipshiddenbutton() {
    QtGame game;
    windows::qt::MainWindow& w = game.open();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    auto walk = [&] {
        QStringList order;
        for (int i = 0; i < 7; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return order;
    };
    QCOMPARE(QApplication::focusWidget(), w.list("patchav"));
    QCOMPARE(walk(), QStringList({"patchav", "patchon", "turnon", "turnoff", "cautious", "patchav",
                                  "patchon"}));
    w.button("mkpflist")->show();
    w.list("patchav")->setFocus();
    QCOMPARE(walk(), QStringList({"patchav", "patchon", "turnon", "turnoff", "mkpflist", "cautious",
                                  "patchav"}));
}

// The refresh as the widgets show it: names as text, a rebuilt list with nothing selected,
// the program folder in the caption where the command line names the folders.
void MainWindowTest::refreshshown() {
    for (bool args : {false, true}) {
        QtGame game(args ? std::vector<std::string>{"\xC3\x80RBRE"} : std::vector<std::string>{});
        game.folder("\xC3\x80RBRE");
        game.file("B\xC3\xAAta.ACT");
        windows::qt::MainWindow& w = game.open();
        w.FormActivate();
        QCOMPARE(texts(w.list("patchav")), QStringList{args ? "ÀRBRE" : "Àrbre"});
        QCOMPARE(texts(w.list("patchon")), QStringList{"bêta.act"});
        QCOMPARE(w.windowTitle(),
                 args ? "Vantelo " + QString::fromStdString(game.program()) : QString("Vantelo"));
        w.list("patchav")->setCurrentRow(0);
        w.list("patchon")->setCurrentRow(0);
        w.FormActivate();
        QCOMPARE(selectedrow(w.list("patchav")), -1);
        QCOMPARE(selectedrow(w.list("patchon")), -1);
        QVERIFY(game.boxes.boxes().empty());
    }
}

// Started in another folder, the program lists its own: its start-up enters the program
// folder before the first refresh (what then lies in which folder is the logic's test).
void MainWindowTest::startedelsewherelistsitsownfolder() {
    QtGame game;
    game.tmp.folder("elsewhere/onlyhere");
    game.folder("inprogram");
    game.file("inprogram.act");
    testing::CurrentFolder cd(game.tmp.path() / "elsewhere");
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    QCOMPARE(texts(w.list("patchav")), QStringList{"inprogram"});
    QCOMPARE(texts(w.list("patchon")), QStringList{"inprogram.act"});
    // "..\..\data" from elsewhere/ would lie outside the temporary tree.
    QVERIFY(game.boxes.messages().empty());
}

void MainWindowTest::doubleclick_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("before");  // row selected in patchav before
    QTest::addColumn<int>("marker");  // row of patchon double-clicked, -1 for blank area
    QTest::addColumn<int>("after");   // row selected in patchav after
    // patchon holds: a.act, mypatch.act, stray.act
    QTest::newRow("finds the folder ignoring case") << QStringList{"a", "MyPatch"} << -1 << 1 << 1;
    QTest::newRow("replaces the selection") << QStringList{"a", "MyPatch"} << 1 << 0 << 0;
    QTest::newRow("nothing selected in patchon: nothing happens")
        << QStringList{"a", "MyPatch"} << 0 << -1 << 0;
}

void MainWindowTest::doubleclick() {
    QFETCH(QStringList, args);
    QFETCH(int, before);
    QFETCH(int, marker);
    QFETCH(int, after);
    std::vector<std::string> argv;
    for (const QString& a : args) {
        argv.push_back(a.toStdString());
    }
    QtGame game(argv);
    for (const auto& a : argv) game.folder(a);
    for (const char* m : {"a.act", "mypatch.act", "stray.act"}) game.file(m);
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (before >= 0) w.list("patchav")->setCurrentRow(before);
    w.list("patchon")->setFocus();
    QWidget* area = w.list("patchon")->viewport();
    QPoint at = marker >= 0
                    ? w.list("patchon")->visualItemRect(w.list("patchon")->item(marker)).center()
                    : QPoint(area->width() / 2, area->height() - 3);
    QTest::mouseDClick(area, Qt::LeftButton, {}, at);
    QCOMPARE(selectedrow(w.list("patchav")), after);
    QCOMPARE(QApplication::focusWidget(), w.list("patchon"));
    QVERIFY(game.boxes.boxes().empty());
}

// The switch file shows the real button at the next free-area click, for good.
void MainWindowTest::editorbutton() {
    QtGame game;
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    QVERIFY(w.button("mkpflist")->isHidden());
    game.file("DevaDoveVe.TXT");
    w.FormClick();
    QVERIFY(!w.button("mkpflist")->isHidden());
    std::filesystem::remove(game.path("DevaDoveVe.TXT"));
    w.FormActivate();
    w.FormClick();
    QVERIFY(!w.button("mkpflist")->isHidden());
}

void MainWindowTest::freeareaclick_data() {
    QTest::addColumn<QString>("target");  // a control's name, or "" for the window itself
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("gesture");  // click, double, press (no release), away
                                           // (released over a label)
    QTest::addColumn<bool>("refreshes");
    QTest::newRow("corner of the window") << "" << QPoint(4, 4) << "click" << true;
    QTest::newRow("between the lists") << "" << QPoint(252, 100) << "click" << true;
    QTest::newRow("where the hidden button sits") << "" << QPoint(300, 260) << "click" << true;
    QTest::newRow("on a label") << "" << QPoint(60, 22) << "click" << false;
    QTest::newRow("on a button") << "turnoff" << QPoint(10, 10) << "click" << false;
    QTest::newRow("double-click: one click") << "" << QPoint(4, 4) << "double" << true;
    QTest::newRow("press alone") << "" << QPoint(4, 4) << "press" << false;
    QTest::newRow("released over a label") << "" << QPoint(4, 4) << "away" << false;
}

void MainWindowTest::freeareaclick() {
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(QString, gesture);
    QFETCH(bool, refreshes);
    QtGame game;
    game.folder("first");
    windows::qt::MainWindow& w = game.open();
    w.FormActivate();
    w.list("patchav")->setCurrentRow(0);
    game.folder("second");
    game.file("second.act");
    game.file("devadoveve.txt");
    QWidget* widget = target.isEmpty() ? static_cast<QWidget*>(&w) : w.findChild<QWidget*>(target);
    const int before = game.platform.calls(testing::Op::folderexists);  // one per refresh
    if (gesture == "click") {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    } else if (gesture == "double") {
        // What the system delivers: press, release, the second press as a double-click,
        // release.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    } else {
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        if (gesture == "away") QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(60, 22));
    }
    QCOMPARE(game.platform.calls(testing::Op::folderexists) - before, refreshes ? 1 : 0);
    if (refreshes) {
        QCOMPARE(texts(w.list("patchav")), QStringList({"first", "second"}));
        QCOMPARE(selectedrow(w.list("patchav")), -1);
        QCOMPARE(texts(w.list("patchon")), QStringList{"second.act"});
        QVERIFY(!w.button("mkpflist")->isHidden());
    } else {
        QCOMPARE(texts(w.list("patchav")), QStringList{"first"});
        QVERIFY(w.button("mkpflist")->isHidden());
    }
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
