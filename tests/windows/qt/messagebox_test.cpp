// The real boxes: title, icon, the one OK button, the text with its full stop, the wrap
// width and the place on the screen. Each box is inspected and closed from inside its own
// event loop, so nothing waits on it.
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <string>

#include "windows/qt/messagebox.h"

using vantelo::windows::qt::realboxes;

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void box_data();
    void box();
    void pointerwhileopen();
    void question_data();
    void question();
    void everyboxwraps_data();
    void everyboxwraps();
    void savequestion_data();
    void savequestion();
};

namespace {

struct Seen {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool okdefault = false, okescape = false, modal = false, plain = false;
    QRect place;
    QStringList lines;
    QFont font;
    int height = 0;
};

// Shows the box through the real interface and returns what it looked like.
Seen show(bool error, const std::string& text) {
    Seen seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.okdefault = ok && box->defaultButton() == ok;
        seen.okescape = ok && box->escapeButton() == ok;
        seen.modal = box->isModal();
        seen.place = box->frameGeometry();
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        seen.text = label ? label->text() : QString();
        // A name with "<" in it must not be taken for markup.
        seen.plain = label && label->textFormat() == Qt::PlainText;
        seen.lines = seen.text.split('\n');
        seen.font = label ? label->font() : QFont();
        seen.height = label ? label->height() : 0;
        // Close it the way the user would, with Escape.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    if (error)
        realboxes().error(text);
    else
        realboxes().message(text);
    return seen;
}

// A question box as the user meets it: its caption, its text and its buttons' words.
struct Asked {
    bool shown = false;
    QString title, text;
    QStringList buttons;  // sorted, without their accelerators
};

Asked asked(QMessageBox* box) {
    Asked a;
    a.shown = true;
    a.title = box->windowTitle();
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    a.text = label ? label->text() : QString();
    for (QAbstractButton* b : box->buttons()) a.buttons << b->text().remove('&');
    a.buttons.sort();
    return a;
}

// Answers it as the user would: with Escape, with Enter, or by clicking `button`.
void answer(QMessageBox* box, const QString& how, QMessageBox::StandardButton button) {
    if (how == "escape")
        QTest::keyClick(box, Qt::Key_Escape);
    else if (how == "enter")
        QTest::keyClick(box, Qt::Key_Return);
    else
        box->button(button)->click();
}

QString squeezed(QString text) {
    text.remove(' ');
    text.remove('\n');
    return text;
}

}  // namespace

void MessageBoxTest::initTestCase() {
    // As start-up does: the application title is the boxes' title.
    QApplication::setApplicationName("Vantelo");
}

void MessageBoxTest::box_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");  // the text as the box shows it, before wrapping

    const QString words = QString("word ").repeated(120).trimmed();
    const QString path = "/home/user/games/" + QString("longfoldername").repeated(30);
    QTest::newRow("plain message")
        << false << QByteArray("Select a folder first!!") << "Select a folder first!!";
    QTest::newRow("plain message keeps its end")
        << false << QByteArray("no stop added") << "no stop added";
    QTest::newRow("error gets a full stop")
        << true << QByteArray("Cannot open file a\\b.txt") << "Cannot open file a\\b.txt.";
    QTest::newRow("error ending in a bracket gets none")
        << true << QByteArray("List index out of bounds (-1)") << "List index out of bounds (-1)";
    QTest::newRow("markup is shown as typed")
        << false << QByteArray("<b>rb.vol</b>") << "<b>rb.vol</b>";
    QTest::newRow("bytes that are not UTF-8")
        << false << QByteArray("caf\xe9 \x80") << QString::fromUtf8("café €");
    QTest::newRow("long text wraps at spaces") << false << words.toUtf8() << words;
    QTest::newRow("long path wraps inside the word") << false << path.toUtf8() << path;
}

void MessageBoxTest::box() {
    QFETCH(bool, error);
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    Seen seen = show(error, text.toStdString());
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("Vantelo"));
    QCOMPARE(seen.icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QVERIFY(seen.okdefault && seen.okescape && seen.modal && seen.plain);

    QScreen* screen = QGuiApplication::primaryScreen();
    const int limit = screen->geometry().width() / 2;
    QFontMetrics metrics(seen.font);
    for (const QString& line : seen.lines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= limit, qPrintable(line));
        // The space a line is broken at is the break itself, not the line's last character.
        if (seen.lines.size() > 1) QVERIFY2(!line.endsWith(u' '), qPrintable(line));
    }
    // The lines shown are these lines, not broken again into more.
    QVERIFY(seen.height < metrics.lineSpacing() * (seen.lines.size() + 1));
    const bool islong = metrics.horizontalAdvance(shown) > limit;
    QCOMPARE(seen.lines.size() > 1, islong);
    if (islong)
        QCOMPARE(squeezed(seen.text), squeezed(shown));
    else
        QCOMPARE(seen.text, shown);
    QVERIFY(seen.place.width() <= screen->geometry().width());
    QVERIFY((seen.place.center() - screen->geometry().center()).manhattanLength() <= 1);
}

// A box that comes up while the wait cursor is on (a switch's message) shows the ordinary
// pointer while it waits for the user, and the wait cursor comes back once it is closed.
void MessageBoxTest::pointerwhileopen() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Qt::CursorShape whileopen = Qt::WaitCursor;
    QTimer::singleShot(0, [&] {
        if (QApplication::overrideCursor()) whileopen = QApplication::overrideCursor()->shape();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            QTest::keyClick(box, Qt::Key_Escape);
    });
    realboxes().message("rb.vol skipped");
    QCOMPARE(whileopen, Qt::ArrowCursor);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    QVERIFY(!QApplication::overrideCursor());
}

void MessageBoxTest::question_data() {
    QTest::addColumn<QString>("answer");  // how the user closes it
    QTest::addColumn<bool>("yes");
    QTest::newRow("Escape is No") << "escape" << false;
    QTest::newRow("Enter takes the default, No") << "enter" << false;
    QTest::newRow("the Yes button") << "yes" << true;
    QTest::newRow("the No button") << "no" << false;
}

// Yes and No, No the default and Escape's answer; true only for Yes.
void MessageBoxTest::question() {
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    Asked seen;
    bool nodefault = false, noescape = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = asked(box);
        QAbstractButton* no = box->button(QMessageBox::No);
        nodefault = no && box->defaultButton() == no;
        noescape = no && box->escapeButton() == no;
        ::answer(box, answer, answer == "yes" ? QMessageBox::Yes : QMessageBox::No);
    });
    const bool got = realboxes().question("p is not turned on. Go on?");
    QVERIFY(seen.shown);
    QCOMPARE(got, yes);
    QCOMPARE(seen.title, QString("Vantelo"));
    QCOMPARE(seen.text, QString("p is not turned on. Go on?"));
    QCOMPARE(seen.buttons, (QStringList{"No", "Yes"}));
    QVERIFY(nodefault && noescape);
}

void MessageBoxTest::everyboxwraps_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"message", "error", "question", "savequestion"})
        QTest::newRow(kind) << kind;
}

// Every box, the questions with their icon too, breaks a long text so that the whole box
// stays within half the screen's width.
void MessageBoxTest::everyboxwraps() {
    QFETCH(QString, kind);
    const std::string text = "nightsky is not turned on. Turn OFF would delete every file of the "
                             "game folder that equals one of its files. Go on? " +
                             std::string(200, 'x');
    QStringList lines;
    QFont font;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        if (label) {
            lines = label->text().split('\n');
            font = label->font();
        }
        width = box->frameGeometry().width();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    if (kind == "message")
        realboxes().message(text);
    else if (kind == "error")
        realboxes().error(text);
    else if (kind == "question")
        realboxes().question(text);
    else
        realboxes().savequestion(text);
    QVERIFY(lines.size() > 1);
    const int limit = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QFontMetrics metrics(font);
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= limit, qPrintable(line));
    QVERIFY2(width <= limit, qPrintable(QString::number(width)));
}

void MessageBoxTest::savequestion_data() {
    QTest::addColumn<QString>("answer");  // how the user closes it
    QTest::addColumn<int>("keep");
    using Keep = vantelo::windows::MessageBoxes::Keep;
    QTest::newRow("Escape is Cancel") << "escape" << int(Keep::cancel);
    QTest::newRow("Enter takes the default, Save") << "enter" << int(Keep::save);
    QTest::newRow("the Save button") << "save" << int(Keep::save);
    QTest::newRow("the Discard button") << "discard" << int(Keep::discard);
    QTest::newRow("the Cancel button") << "cancel" << int(Keep::cancel);
}

// Save, Discard and Cancel, Save the default and Cancel Escape's answer.
void MessageBoxTest::savequestion() {
    QFETCH(QString, answer);
    QFETCH(int, keep);
    Asked seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = asked(box);
        ::answer(box, answer,
                 answer == "save"      ? QMessageBox::Save
                 : answer == "discard" ? QMessageBox::Discard
                                       : QMessageBox::Cancel);
    });
    const auto got = realboxes().savequestion("Save the changes to a\\patchfilelist.txt?");
    QVERIFY(seen.shown);
    QCOMPARE(int(got), keep);
    QCOMPARE(seen.title, QString("Vantelo"));
    QCOMPARE(seen.text, QString("Save the changes to a\\patchfilelist.txt?"));
    QCOMPARE(seen.buttons, (QStringList{"Cancel", "Discard", "Save"}));
}

QTEST_MAIN(MessageBoxTest)
#include "messagebox_test.moc"
