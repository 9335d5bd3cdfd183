#include "windows/qt/editorwindow.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "windows/qt/displaytext.h"
#include "windows/qt/formbuilder.h"
#include "windows/qt/listtext.h"

namespace vantelo::windows::qt {
namespace {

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
    build(*this);
    // Closing the main window ends the program even while the editor is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(button("saveplist"), &QPushButton::clicked, this, &EditorWindow::saveplistClick);
}

void EditorWindow::settext(const std::string& bytes) {
    memo("plist")->setPlainText(listtotext(bytes, encoding_));
}

// A list of the code page that gained a character it cannot hold is UTF-8 from then on.
std::string EditorWindow::text() { return texttolist(editortext(*memo("plist")), encoding_); }

void EditorWindow::setcaption(const std::string& caption) { setWindowTitle(displaytext(caption)); }

// Hidden, not destroyed, as ever; typed work is asked about first.
void EditorWindow::closeEvent(QCloseEvent* event) {
    if (form_.FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void EditorWindow::showactive() {
    show();
    raise();
    activateWindow();
}

}  // namespace vantelo::windows::qt
