// The patch list editor on Qt: its window as laid out, its keys, closing, the text round
// trip through the QPlainTextEdit, a folder name that is not UTF-8, and the way back to the
// main window. Opening, generating, saving and their failures are the logic's
// (tests/windows/editor_test.cpp).
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "tests/support/recorder.h"
#include "tests/support/tempdir.h"
#include "tests/support/testplatform.h"
#include "tests/windows/qt/qtfixture.h"
#include "windows/layout.h"
#include "windows/qt/app.h"
#include "windows/qt/listtext.h"

using namespace vantelo;
using testing::Op;

namespace {

// Copies by length, not up to a terminator, so a NUL inside a list survives the trip between
// std::string and QByteArray; the "NUL inside" row depends on that.
std::string bytes(const QByteArray& a) { return std::string(a.constData(), a.size()); }
QByteArray qbytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// The one message a successful save is expected to leave in the recorder; tests compare the whole
// message list with it, so a second message would fail them too.
const char* const saved = "Patchfilelist.txt saved...";

}  // namespace

// Each test function, and each row of a data-driven one, runs between its own init() and
// cleanup(), so it starts with an empty folder, a new App and no recorded boxes. The helpers drive
// the windows as a user would; the tests then compare three places: the editor's text, the bytes
// on disk and the boxes recorded.
class EditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TempDir> dir;
    // The App is built on this platform and on the recorder below, which stands in for the message
    // boxes: it answers the save question with its "keep" value and remembers what was asked.
    std::unique_ptr<testing::TestPlatform> platform;
    std::unique_ptr<testing::Recorder> boxes;
    std::unique_ptr<windows::qt::App> app;
    // Neither this pointer nor the next owns its window; both point into the App and are good only
    // from init() to cleanup().
    windows::qt::MainWindow* main = nullptr;
    windows::qt::EditorWindow* editor = nullptr;

    // The list path as the editor builds it: program folder, entry, fixed tail.
    std::string listpath(const std::string& entry) const {
        // The folder string is joined without a separator, so it has to end in one already. The
        // backslash matters: the save question is compared with this exact text, while onDisk()
        // reads the same file through a forward slash.
        return dir->str() + entry + "\\patchfilelist.txt";
    }
    std::string onDisk(const std::string& entry) const {
        return dir->read(entry + "/patchfilelist.txt");
    }
    // An entry not yet in the list is added, so a test can choose a folder without refreshing the
    // main window first. The new item belongs to the list widget it is constructed with. A failing
    // QVERIFY in a helper leaves only the helper; the calling test goes on.
    void select(const QString& entry) {
        auto found = main->list("patchav")->findItems(entry, Qt::MatchExactly);
        QListWidgetItem* item = found.isEmpty() ? new QListWidgetItem(entry, main->list("patchav"))
                                                : found.front();
        main->list("patchav")->setCurrentItem(item);
        QVERIFY(item->isSelected());
    }
    void open(const QString& entry) {
        select(entry);
        generate();
    }
    // The editor button, and the list's generation beside the window to its end.
    void generate() {
        // The slot is called directly because the real button stays hidden until the switch file
        // has been seen. The list is generated beside the window, so nothing about the editor may
        // be checked before finished() returns.
        main->mkpflistClick();
        QVERIFY(testing::finished(*main));
    }
    QString text() const { return editor->memo("plist")->toPlainText(); }
    void save() { QTest::mouseClick(editor->button("saveplist"), Qt::LeftButton); }

private slots:
    // The order follows the dependencies: the platform needs the folder's path, the App needs the
    // platform and the recorder, and the two window pointers need the App.
    void init() {
        dir = std::make_unique<testing::TempDir>();
        platform = std::make_unique<testing::TestPlatform>(dir->str() + "vantelo");
        boxes = std::make_unique<testing::Recorder>();
        app = std::make_unique<windows::qt::App>(*platform, *boxes);
        main = &app->vantelo();
        editor = &app->plistedit();
    }
    // Takes everything down in the reverse order of init(): the App goes while its platform and
    // recorder still exist, and the folder goes last.
    void cleanup() {
        main = nullptr;
        editor = nullptr;
        app.reset();
        boxes.reset();
        platform.reset();
        dir.reset();
    }

    void windowAsLaidOut() {
        QCOMPARE(editor->windowTitle(), QString("Patch List editor"));
        QVERIFY(editor->isWindow());
        QVERIFY(!editor->isVisible());
        // Until a list is opened, the memo holds its own control name as text.
        QCOMPARE(editor->memo("plist")->toPlainText(), QString("plist"));
        for (const windows::layout::Control& c : windows::layout::editorcontrols) {
            // Name and tooltip are converted with their lengths, so they need no terminating NUL.
            // The lookup goes by object name, which ties each row of the layout's table to a real
            // widget.
            auto* control = editor->findChild<QWidget*>(
                QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size())));
            QVERIFY(control);
            QCOMPARE(control->geometry(),
                     QRect(c.place.left, c.place.top, c.place.width, c.place.height));
            QCOMPARE(control->toolTip(),
                     QString::fromUtf8(c.tooltip.data(), static_cast<qsizetype>(c.tooltip.size())));
        }
        QCOMPARE(editor->button("saveplist")->text(), QString("Save Patch list"));
        QCOMPARE(editor->memo("plist")->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(editor->memo("plist")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(editor->memo("plist")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(editor->memo("plist")->tabChangesFocus());
        // The editor's accessors and a search by type and name must lead to the same widget, or
        // the tests could be looking at one memo while the user types into another.
        QCOMPARE(editor->findChild<QPlainTextEdit*>("plist"), editor->memo("plist"));
        QCOMPARE(editor->findChild<QPushButton*>("saveplist"), editor->button("saveplist"));
        // The folder has no list yet; opening it is enough to bring the editor up. The outer frame
        // is compared only now, since the system's frame is known once the window is shown.
        dir->folder("a");
        open("a");
        QVERIFY(editor->isVisible());
        const windows::layout::Rect& outer = windows::layout::editorform.place;
        QCOMPARE(editor->frameGeometry().topLeft(), QPoint(outer.left, outer.top));
        QCOMPARE(editor->frameGeometry().size(), QSize(outer.width, outer.height));
    }

    void enterAndTabKeys() {
        dir->file("a/patchfilelist.txt", "x");
        open("a");
        // hasFocus() is true only in the active window, so the focus check at the end would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->memo("plist")->setFocus();
        // Puts the cursor behind the "x". From the start of the text, Return and "y" would give
        // "\nyx" instead of "x\ny".
        editor->memo("plist")->moveCursor(QTextCursor::End);
        QTest::keyClick(editor->memo("plist"), Qt::Key_Return);
        QTest::keyClicks(editor->memo("plist"), "y");
        QCOMPARE(text(), QString("x\ny"));
        // Tab must leave the text as it is and move on to the save button, not insert a tab
        // character.
        QTest::keyClick(editor->memo("plist"), Qt::Key_Tab);
        QCOMPARE(text(), QString("x\ny"));
        QVERIFY(editor->button("saveplist")->hasFocus());
    }

    // Unchanged, the editor hides without a word and keeps its text; typed into, it asks
    // once, Save / Discard / Cancel. Closing it never counts as closing the program.
    void closeAsksAboutTypedWork_data() {
        using Keep = windows::MessageBoxes::Keep;
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("keep");
        QTest::addColumn<bool>("hides");
        QTest::addColumn<QByteArray>("ondisk");
        QTest::addColumn<QString>("textafter");
        // The answer is set to Cancel on purpose: if the editor asked although nothing was typed,
        // Cancel would keep it open and the row would fail.
        QTest::newRow("unchanged")
            << false << int(Keep::cancel) << true << QByteArray("one\r\n") << "one\n";
        QTest::newRow("typed, Save")
            << true << int(Keep::save) << true << QByteArray("changed") << "changed";
        // Discard also puts the opened text back into the hidden editor: "changed" becomes "one\n"
        // again, and the file is not touched.
        QTest::newRow("typed, Discard")
            << true << int(Keep::discard) << true << QByteArray("one\r\n") << "one\n";
        QTest::newRow("typed, Cancel")
            << true << int(Keep::cancel) << false << QByteArray("one\r\n") << "changed";
    }
    void closeAsksAboutTypedWork() {
        QFETCH(bool, typed);
        QFETCH(int, keep);
        QFETCH(bool, hides);
        QFETCH(QByteArray, ondisk);
        QFETCH(QString, textafter);
        dir->file("a/patchfilelist.txt", "one\r\n");
        open("a");
        QVERIFY(editor->isVisible());
        if (typed) editor->memo("plist")->setPlainText("changed");
        boxes->keep = windows::MessageBoxes::Keep(keep);
        // A QPointer turns null when its object is destroyed, so this proves that closing only
        // hides the window and that it can be opened again.
        QPointer<windows::qt::EditorWindow> alive = editor;
        // close() returns false when the window refuses the close event, as it does after Cancel.
        QCOMPARE(editor->close(), hides);
        QCoreApplication::processEvents();
        QVERIFY(alive);
        QCOMPARE(editor->isVisible(), !hides);
        QCOMPARE(text(), textafter);
        QCOMPARE(qbytes(onDisk("a")), ondisk);
        const testing::Recorder::Box asked{testing::Recorder::Kind::savequestion,
                                           "Save the changes to " + listpath("a") + "?"};
        // Save gives two boxes, the question and the message that the list was saved; Discard and
        // Cancel give the question alone; unchanged text gives none.
        QCOMPARE(boxes->boxes().size(),
                 std::size_t(typed ? 1 + (keep == int(windows::MessageBoxes::Keep::save)) : 0));
        if (typed) QVERIFY(boxes->boxes().front() == asked);
        QVERIFY(!editor->testAttribute(Qt::WA_QuitOnClose));
    }

    // The main window's close asks about the editor's typed work too; Cancel keeps both.
    void mainCloseAsksAboutTypedWork() {
        dir->file("a/patchfilelist.txt", "one\r\n");
        main->show();
        open("a");
        editor->memo("plist")->setPlainText("changed");
        boxes->keep = windows::MessageBoxes::Keep::cancel;
        // Drops whatever opening recorded, so that the count of one below is the closing question
        // alone.
        boxes->clear();
        QVERIFY(!main->close());
        QVERIFY(main->isVisible());
        QCOMPARE(boxes->boxes().size(), std::size_t(1));
        QCOMPARE(boxes->boxes().front().kind, testing::Recorder::Kind::savequestion);
        // The refused close has lost nothing: the second one still finds the typed text and writes
        // it, with no line end added.
        boxes->keep = windows::MessageBoxes::Keep::save;
        QVERIFY(main->close());
        QCOMPARE(qbytes(onDisk("a")), QByteArray("changed"));
    }

    // The caption names the folder whose list the editor holds.
    void captionNamesTheFolder() {
        dir->file("nightsky/patchfilelist.txt", "one\r\n");
        open("nightsky");
        QCOMPARE(editor->windowTitle(), QString("Patch List editor - nightsky"));
    }

    void savingWritesTextByteForByte_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        // The memo separates lines with "\n" and the file with "\r\n". A last line without an end
        // gets none, and an empty text gives a file of zero bytes.
        QTest::newRow("lines ending in a line end") << "a\nb\n" << QByteArray("a\r\nb\r\n");
        QTest::newRow("last line end deleted") << "a\nb" << QByteArray("a\r\nb");
        QTest::newRow("empty text") << "" << QByteArray();
        QTest::newRow("one empty line") << "\n" << QByteArray("\r\n");
        QTest::newRow("blank line kept") << "a\n\nb" << QByteArray("a\r\n\r\nb");
    }
    void savingWritesTextByteForByte() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        // The old list is longer than any row's new bytes, which are six at most, so a save that
        // left the old tail in place would show.
        dir->file("p/patchfilelist.txt", "old\r\nlonger than the new text\r\n");
        open("p");
        editor->memo("plist")->setPlainText(typed);
        save();
        QCOMPARE(boxes->messages(), std::vector<std::string>{saved});
        QVERIFY(boxes->errors().empty());
        QCOMPARE(qbytes(onDisk("p")), written);
        QCOMPARE(text(), typed);
        QVERIFY(editor->isVisible());
    }

    // No list exists here, so opening generates "x.txt\ny.txt\n" from the folder. The cursor at
    // the end stands behind the last line end, and one Backspace removes just that.
    void deletingTheLastLineEndByKey() {
        dir->folder("p");
        dir->file("p/x.txt");
        dir->file("p/y.txt");
        open("p");
        editor->memo("plist")->moveCursor(QTextCursor::End);
        QTest::keyClick(editor->memo("plist"), Qt::Key_Backspace);
        save();
        QCOMPARE(qbytes(onDisk("p")), QByteArray("x.txt\r\ny.txt"));
    }

    void lineEndsBecomeCrLf_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("LF only") << QByteArray("a\nb\n") << "a\nb\n" << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR only") << QByteArray("a\rb\rc") << "a\nb\nc" << QByteArray("a\r\nb\r\nc");
        // Only CR followed by LF counts as a single line end. In the opposite order each byte ends
        // a line, so "a\n\rb" shows an empty line between a and b.
        QTest::newRow("LF CR is two line ends")
            << QByteArray("a\n\rb") << "a\n\nb" << QByteArray("a\r\n\r\nb");
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << "a\nb\nc\nd"
                               << QByteArray("a\r\nb\r\nc\r\nd");
    }
    void lineEndsBecomeCrLf() {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(QByteArray, written);
        dir->file("p/patchfilelist.txt", bytes(file));
        open("p");
        QCOMPARE(text(), shown);
        QCOMPARE(qbytes(onDisk("p")), file);  // opening alone changes nothing
        // Saving writes the file even when nothing was typed, and this is the step that turns its
        // line ends into CR LF.
        save();
        QCOMPARE(qbytes(onDisk("p")), written);
    }

    // The utf8 column says which encoding the editor must detect. Saving without a change has to
    // give the same bytes back in either case, so a list that is not UTF-8 must not be converted
    // on the way.
    void unchangedRoundTripKeepsBytes_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("UTF-8 accents") << QByteArray("caf\xC3\xA9.txt\r\n\xC3\x85r\r\n") << true;
        // The literal is split because a hex escape takes in all hex digits that follow: unsplit,
        // the "a" of "a.txt" would become part of the last escape.
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                             "a.txt\r\n")
                                               << true;
        QTest::newRow("UTF-8 no-break space, line separator, astral")
            << QByteArray("a\xC2\xA0"
                          "b\r\nc\xE2\x80\xA8"
                          "d\r\n\xF0\x9F\x98\x80")
            << true;
        // The length is given because a QByteArray made from a plain literal would end at the NUL,
        // leaving just "a".
        QTest::newRow("NUL inside") << QByteArray("a\0b\r\n", 5) << true;
        QTest::newRow("cp1252 accents and no-break space")
            << QByteArray("caf\xE9\r\n\xA0\xFF\r\n") << false;
        // Windows-1252 has no character for 0x81, 0x8D, 0x8F, 0x90 and 0x9D; they must survive
        // like their defined neighbours.
        QTest::newRow("cp1252 undefined bytes")
            << QByteArray("\x80\x81\x8D\x8F\x90\x9D\x9F\r\n") << false;
        QTest::newRow("overlong UTF-8 is not UTF-8") << QByteArray("\xC0\xAF\r\n") << false;
        QTest::newRow("encoded surrogate is not UTF-8") << QByteArray("\xED\xA0\x80") << false;
        // Valid UTF-8, but the editor would take each of these for a line break.
        QTest::newRow("paragraph separator") << QByteArray("a\xE2\x80\xA9"
                                                           "b\r\n")
                                             << false;
        // These are U+FDD0 and U+FDD1, which Qt's text documents use inside to mark where a frame
        // begins and ends.
        QTest::newRow("frame marks") << QByteArray("a\xEF\xB7\x90"
                                                   "b\xEF\xB7\x91\r\n")
                                     << false;
        QByteArray all;
        // CR and LF are left out because saving would rewrite a lone one as CR LF. The other 254
        // values and one real line end make a list of 256 bytes.
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n') all += char(b);
        all += "\r\n";
        QTest::newRow("every byte but CR and LF") << all << false;
    }
    void unchangedRoundTripKeepsBytes() {
        QFETCH(QByteArray, file);
        QFETCH(bool, utf8);
        dir->file("p/patchfilelist.txt", bytes(file));
        open("p");
        QCOMPARE(editor->encoding() == windows::ListEncoding::utf8, utf8);
        save();
        QCOMPARE(qbytes(onDisk("p")), file);
    }

    void bytesShownAsText_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9") << QString::fromUtf8("café");
        // In the code page 0xE9 is é, 0x80 is € and 0x99 is ™. The undefined 0x81 of the next row
        // becomes the control character U+0081, which keeps its way back to the same byte.
        QTest::newRow("cp1252") << QByteArray("caf\xE9 \x80\x99") << QString::fromUtf8("café €™");
        QTest::newRow("cp1252 undefined") << QByteArray("\x81\xE9") << QString::fromUtf8("\u0081é");
        QTest::newRow("byte-order mark kept")
            << QByteArray("\xEF\xBB\xBFx") << QChar(0xFEFF) + QString("x");
    }
    void bytesShownAsText() {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        windows::ListEncoding encoding;
        QCOMPARE(windows::qt::listtotext(bytes(file), encoding), shown);
    }

    // Text that is no valid UTF-16 (a lone surrogate) has no bytes in the code page: a list
    // of the code page holding it is saved as UTF-8, as Qt writes it.
    void loneSurrogateSavedAsUtf8() {
        // The encoding goes in and out: it enters as the list's present one and comes back as the
        // one the bytes were really written in.
        windows::ListEncoding encoding = windows::ListEncoding::codepage;
        const QString text = QString::fromUtf8("caf\xC3\xA9") + QChar(0xD800);
        QCOMPARE(qbytes(windows::qt::texttolist(text, encoding)), text.toUtf8());
        QCOMPARE(encoding, windows::ListEncoding::utf8);
    }

    void typedCharacterOutsideCp1252() {
        // A cp1252 list that gains a character cp1252 cannot hold is saved whole as UTF-8,
        // so that reopening shows exactly what was saved.
        dir->file("p/patchfilelist.txt", "caf\xE9\r\n");
        open("p");
        QCOMPARE(editor->encoding(), windows::ListEncoding::codepage);
        const QString typed = QString::fromUtf8("café\nłódź\n");
        editor->memo("plist")->setPlainText(typed);
        save();
        // The é changes from the single byte E9 to C3 A9 although it fits the code page: one file
        // never mixes two encodings.
        QCOMPARE(qbytes(onDisk("p")), QByteArray("caf\xC3\xA9\r\n\xC5\x82\xC3\xB3"
                                                 "d\xC5\xBA\r\n"));
        open("p");
        QCOMPARE(text(), typed);
        QCOMPARE(editor->encoding(), windows::ListEncoding::utf8);
        // The list is UTF-8 now, also once the character that forced it is gone again.
        editor->memo("plist")->setPlainText(QString::fromUtf8("café\n"));
        save();
        QCOMPARE(qbytes(onDisk("p")), QByteArray("caf\xC3\xA9\r\n"));
    }

    // A C1 control typed into a list of the code page: those the code page has no byte for
    // make it UTF-8, and reopening shows them unchanged (the code page's own bytes 0x80..0x9F
    // are tests/windows/listtext_test.cpp's).
    void c1ControlsTyped() {
        dir->file("p/patchfilelist.txt", "caf\xE9\r\n");
        open("p");
        // U+0080 and U+009F are not what the bytes 0x80 and 0x9F mean in cp1252 (€ and Ÿ), so
        // writing those bytes would show other characters on reopening. UTF-8 gives C2 80 and C2
        // 9F instead.
        const QString typed = QString::fromUtf8("café\n") + QChar(0x80) + QChar(0x9F) + QChar(0x81);
        editor->memo("plist")->setPlainText(typed);
        save();
        QCOMPARE(qbytes(onDisk("p")), QByteArray("caf\xC3\xA9\r\n\xC2\x80\xC2\x9F\xC2\x81"));
        open("p");
        QCOMPARE(text(), typed);
    }

    // The counterpart to the switch to UTF-8: € has a byte in cp1252, 0x80, so the list stays in
    // the code page and é stays E9.
    void typedCharacterInsideCp1252() {
        dir->file("p/patchfilelist.txt", "caf\xE9\r\n");
        open("p");
        editor->memo("plist")->setPlainText(QString::fromUtf8("café\n€\n"));
        save();
        QCOMPARE(qbytes(onDisk("p")), QByteArray("caf\xE9\r\n\x80\r\n"));
    }

    void folderNameThatIsNotUtf8() {
        // A lone E9 at the end is no valid UTF-8, so the name survives only if its bytes are
        // carried unchanged from the argument to the list path.
        const std::string name = "caf\xE9";
        dir->file(name + "/x.txt");
        platform->args = {name};
        main->FormActivate();  // lists the argument with its bytes
        QCOMPARE(main->list("patchav")->count(), 1);
        // The row is chosen by number, since select() looks for text and this name has no exact
        // UTF-8 form to search with.
        main->list("patchav")->setCurrentRow(0);
        boxes->clear();
        generate();
        QVERIFY(boxes->boxes().empty());
        QCOMPARE(qbytes(onDisk(name)), QByteArray("x.txt\r\n"));
        QCOMPARE(editor->listpath(), listpath(name));
    }

    // The whole way round with the real refresh: the main window's selection is cleared on
    // every return from the editor, and the editor still saves to the list it opened.
    void returningToTheMainWindow() {
        // The switch file: with it in the program folder, the refresh shows the editor button,
        // which this test clicks for real.
        dir->file("devadoveve.txt");
        dir->file("a/patchfilelist.txt", "a list\r\n");
        dir->file("b/patchfilelist.txt", "b list\r\n");
        platform->args = {"a", "b"};
        // Each refresh asks the platform whether a folder exists, so a rising count of these calls
        // shows that one has run.
        auto refreshes = [&] { return platform->calls(Op::folderexists); };

        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QTRY_COMPARE(main->list("patchav")->count(), 2);
        QVERIFY(main->button("mkpflist")->isVisible());

        select("a");
        QTest::mouseClick(main->button("mkpflist"), Qt::LeftButton);
        QVERIFY(testing::finished(*main));
        QVERIFY(editor->isVisible());
        // The editor must really be active first; otherwise activating the main window below would
        // be no change, and no refresh would follow.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QCOMPARE(text(), QString("a list\n"));
        QVERIFY(main->list("patchav")->currentItem()->isSelected());  // no refresh on leaving
        editor->memo("plist")->setPlainText("edited in a\n");

        const int before = refreshes();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QTRY_VERIFY(refreshes() > before);
        QVERIFY(main->list("patchav")->selectedItems().isEmpty());

        boxes->clear();
        save();
        QVERIFY(boxes->errors().empty());
        QCOMPARE(boxes->messages(), std::vector<std::string>{saved});
        QCOMPARE(qbytes(onDisk("a")), QByteArray("edited in a\r\n"));

        // Another folder is now selected, yet saving must still go to a's list. Both files are
        // read, so a write to the wrong one would show.
        select("b");
        save();
        QCOMPARE(qbytes(onDisk("a")), QByteArray("edited in a\r\n"));
        QCOMPARE(qbytes(onDisk("b")), QByteArray("b list\r\n"));
        // hide() sends no close event, so neither window can ask anything while the test ends.
        main->hide();
        editor->hide();
    }
};

// Builds the program's main() with a QApplication and runs the slots above. The .moc include after
// it is needed because a Q_OBJECT class defined in a .cpp file has its meta-object code compiled
// along with it.
QTEST_MAIN(EditorTest)
#include "editor_test.moc"
