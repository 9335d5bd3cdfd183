// The real boxes: modal, titled with the application title, one OK button that is both
// default and escape, centred on the screen, the text wrapped at half the screen's width.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>

#include "platform/errors.h"
#include "store/texts.h"
#include "windows/qt/displaytext.h"
#include "windows/qt/messagebox.h"

namespace vantelo::windows::qt {

namespace {

QScreen* boxscreen() {
    if (QWidget* active = QApplication::activeWindow()) return active->screen();
    return QGuiApplication::primaryScreen();
}

// Breaks the text into lines no wider than `width` pixels: at spaces where it can, inside a
// word (a long path) where it must. QMessageBox alone lets an unbroken word grow the box.
QString wrapped(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // The space a line was broken at is the line break itself.
            if (line.textStart() + line.textLength() < paragraph.size() && part.endsWith(u' '))
                part.chop(1);
            lines << part;
            any = true;
        }
        layout.endLayout();
        if (!any) lines << QString();
    }
    return lines.join(u'\n');
}

class Box : public QMessageBox {
public:
    Box(QMessageBox::Icon icon, const QString& text)
        : QMessageBox(icon, QGuiApplication::applicationDisplayName(), QString(), QMessageBox::Ok,
                      QApplication::activeWindow()),
          text_(text) {
        setTextFormat(Qt::PlainText);
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(QMessageBox::Ok);
        setText(wrapped(text, font(), half()));
    }

protected:
    // QMessageBox sizes itself on showing and again on some later events (font or screen
    // changes), each time wrapping at its own, narrower limit, which would break the lines
    // made above a second time. Each time, the lines are kept as made and the box is fitted
    // to them and centred again.
    bool event(QEvent* event) override {
        bool handled = QMessageBox::event(event);
        auto* label = findChild<QLabel*>("qt_msgbox_label");
        if (isVisible() && label && (label->wordWrap() || !centred_)) {
            label->setWordWrap(false);
            layout()->activate();
            // The whole box, icon, margins and frame included, stays within half the
            // screen: the text is broken again in what room that leaves it.
            if (!centred_) {
                const int frame = frameGeometry().width() - width();
                const int outer = layout()->totalMinimumSize().width() + frame;
                const int room = half() - (outer - label->sizeHint().width());
                if (outer > half() && room > 0) {
                    label->setText(wrapped(text_, label->font(), room));
                    layout()->activate();
                }
            }
            setFixedSize(layout()->totalMinimumSize());
            QRect place = frameGeometry();
            place.moveCenter(boxscreen()->geometry().center());
            move(place.topLeft());
            centred_ = true;
        }
        return handled;
    }

private:
    static int half() { return boxscreen()->geometry().width() / 2; }

    QString text_;
    bool centred_ = false;
};

void show(QMessageBox::Icon icon, const std::string& text) {
    Box box(icon, displaytext(text));
    // A box that comes up during long work waits for the user: the ordinary pointer over
    // it, the wait cursor again once it is closed.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy) QApplication::restoreOverrideCursor();
}

// Yes and No, No both default and escape: a key pressed by mistake changes nothing.
bool ask(const std::string& text) {
    Box box(QMessageBox::Question, displaytext(text));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    return answer == QMessageBox::Yes;
}

// Save, Discard and Cancel, Save the default and Cancel Escape's: a key pressed by mistake
// loses nothing.
MessageBoxes::Keep keep(const std::string& text) {
    Box box(QMessageBox::Warning, displaytext(text));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    return answer == QMessageBox::Save      ? MessageBoxes::Keep::save
           : answer == QMessageBox::Discard ? MessageBoxes::Keep::discard
                                            : MessageBoxes::Keep::cancel;
}

class RealBoxes : public MessageBoxes {
public:
    void message(const std::string& text) override { show(QMessageBox::NoIcon, text); }
    void error(const std::string& text) override {
        show(QMessageBox::Critical, store::errorboxtext(text));
    }
    bool question(const std::string& text) override { return ask(text); }
    Keep savequestion(const std::string& text) override { return keep(text); }
};

}  // namespace

MessageBoxes& realboxes() {
    static RealBoxes boxes;
    return boxes;
}

}  // namespace vantelo::windows::qt
