#include "windows/Unit1.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "platform/errors.h"
#include "windows/guard.h"
#include "windows/outersize.h"

namespace vantelo::windows {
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

Tplistedit::Tplistedit(platform::Platform& platform, MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), boxes_(boxes) {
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
    connect(saveplist, &QPushButton::clicked, this, &Tplistedit::saveplistClick);

    setTabOrder(plist, saveplist);
    move(279, 122);
    resize(outerwidth, outerheight);
    fitoutersize(*this, {outerwidth, outerheight});
}

void Tplistedit::loadlist(const std::string& listpath) {
    std::string bytes;
    if (platform_.readfile(listpath, bytes) != 0) throw platform::FileOpenError(listpath);
    ListEncoding encoding;
    QString text = listtotext(bytes, encoding);
    plist->setPlainText(text);
    listpath_ = listpath;
    encoding_ = encoding;
}

void Tplistedit::saveplistClick() {
    guarded(boxes_, [&] {
        // Only reachable before any opening (the window is hidden until then): there is
        // no list to save to.
        if (listpath_.empty()) throw platform::ListIndexError(-1);
        ListEncoding encoding = encoding_;
        std::string bytes = texttolist(editortext(*plist), encoding);
        if (platform_.writefile(listpath_, bytes) != 0)
            throw platform::FileCreateError(listpath_);
        encoding_ = encoding;
        boxes_.message("Patchfilelist.txt saved...");
    });
}

}  // namespace vantelo::windows
