#include "windows/qt/editorwindow.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "windows/qt/outersize.h"

namespace vantelo::windows::qt {
namespace {

constexpr int outerwidth = 444;
constexpr int outerheight = 392;

// The document's own text: toPlainText() would turn no-break spaces into spaces and
// line separators into line breaks, and saving would then change bytes never edited.
QString editortext(const QPlainTextEdit& box) {
    QString text = box.document()->toRawText();
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    return text;
}

}  // namespace

EditorWindow::EditorWindow(platform::Platform& platform, MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(platform, boxes, *this) {
    setObjectName("plistedit");
    setWindowTitle("Patch List editor");
    // Closing the main window ends the program even while the editor is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont face("MS Sans Serif");
    face.setPixelSize(11);  // 8 points at 96 dots per inch
    setFont(face);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);

    plist = new QPlainTextEdit(this);
    plist->setObjectName("plist");
    plist->setGeometry(32, 16, 369, 273);
    plist->setLineWrapMode(QPlainTextEdit::NoWrap);
    plist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plist->setTabChangesFocus(true);
    plist->setToolTip(
        "remove readme/doc files and other non-active files from the patch part list and save");
    plist->setPlainText("plist");

    saveplist = new QPushButton("Save Patch list", this);
    saveplist->setObjectName("saveplist");
    saveplist->setGeometry(80, 312, 161, 33);
    connect(saveplist, &QPushButton::clicked, this, &EditorWindow::saveplistClick);

    setTabOrder(plist, saveplist);
    move(279, 122);
    resize(outerwidth, outerheight);
    fitoutersize(*this, {outerwidth, outerheight});
}

void EditorWindow::settext(const std::string& bytes) {
    plist->setPlainText(listtotext(bytes, encoding_));
}

// A Windows-1252 list that gained a character it cannot hold is UTF-8 from then on.
std::string EditorWindow::text() { return texttolist(editortext(*plist), encoding_); }

void EditorWindow::showactive() {
    show();
    raise();
    activateWindow();
}

}  // namespace vantelo::windows::qt
