/*
 * Builds a Qt window from a layout::Form: buildwindow() sets its name, font, colours and place,
 * and buildcontrols() fills it with widgets at fixed positions. The font has to be set before the
 * controls are built, because labels are measured with the font they inherit. The widgets are
 * children of the window, which deletes them; the returned vector only points to them, in the
 * order of form.controls.
 */
#include "windows/qt/formbuilder.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWidget>

#include "windows/qt/outersize.h"

namespace vantelo::windows::qt {

namespace {

QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Items are drawn as high as the layout says, whatever the font.
class ItemHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), layout::itemheight};
    }
};

QWidget* make(QWidget& window, const layout::Control& control) {
    const QString caption = qtext(control.caption);
    switch (control.kind) {
    case layout::Kind::listbox: {
        auto* list = new PatchList(&window);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(false);
        list->setUniformItemSizes(true);
        // The view does not take ownership of a delegate; having the list as parent gets it
        // deleted.
        list->setItemDelegate(new ItemHeight(list));
        return list;
    }
    case layout::Kind::button: {
        auto* button = new QPushButton(caption, &window);
        button->setAutoDefault(false);
        return button;
    }
    case layout::Kind::checkbox: {
        auto* box = new QCheckBox(caption, &window);
        box->setChecked(control.checked);
        return box;
    }
    case layout::Kind::label: {
        auto* label = new QLabel(caption, &window);
        // Qt would otherwise guess the format and could read a caption containing tags as rich
        // text.
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case layout::Kind::memo: {
        auto* memo = new QPlainTextEdit(&window);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves to the next control instead of being typed into the text.
        memo->setTabChangesFocus(true);
        memo->setPlainText(caption);
        return memo;
    }
    }
    // A new kind needs its own case above, since buildcontrols() relies on getting a widget.
    return nullptr;
}

}  // namespace

void PatchList::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's own handling comes first; the callback, which may be unset, then runs wherever in the
    // list the click fell, even below the last item.
    QListWidget::mouseDoubleClickEvent(event);
    if (doubleclicked) doubleclicked();
}

void buildwindow(QWidget& window, const layout::Form& form) {
    window.setObjectName(qtext(form.name));
    window.setWindowTitle(qtext(form.caption));
    // Where the font is missing, the nearest in width, so that captions fit their controls.
    const QString face = qtext(layout::fontface);
    QFont::insertSubstitutions(face, {"Microsoft Sans Serif", "Arial", "Liberation Sans",
                                      "Nimbus Sans", "Helvetica"});
    QFont font(face);
    // Pixels rather than points, to match the layout's pixel positions.
    font.setPixelSize(layout::fontheight);
    window.setFont(font);
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    // Outer placement, whole within the work area of the screen it falls on; the client
    // size is corrected to the real frame once it is known.
    layout::Rect place = form.place;
    // Null when the corner lies on no screen; the primary screen then serves, and without one the
    // place stays as laid out.
    QScreen* screen = QGuiApplication::screenAt(QPoint(place.left, place.top));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect work = screen->availableGeometry();
        place = layout::fitted(place, {work.x(), work.y(), work.width(), work.height()});
    }
    window.move(place.left, place.top);
    // A first guess that allows 8 pixels of frame across and 27 down: an outer 300 by 200 starts
    // as 292 by 173.
    window.resize(place.width - 8, place.height - 27);
    fitoutersize(window, {place.width, place.height});
}

std::vector<QWidget*> buildcontrols(QWidget& window, const layout::Form& form) {
    std::vector<QWidget*> built;
    QWidget* previous = nullptr;
    for (const layout::Control& control : form.controls) {
        QWidget* widget = make(window, control);
        built.push_back(widget);
        widget->setObjectName(qtext(control.name));
        const layout::Rect& place = control.place;
        widget->setGeometry(place.left, place.top, place.width, place.height);
        widget->setToolTip(qtext(control.tooltip));
        // Labels fit their caption, as they would in the original font: a wider stand-in
        // font grows them instead of cutting the caption off.
        if (control.kind == layout::Kind::label)
            widget->resize(widget->size().expandedTo(widget->sizeHint()));
        if (control.hidden) widget->hide();
        // Controls that are no tab stop leave `previous` alone, so the chain passes over them: if
        // B is none, Tab goes from A to C.
        if (!layout::tabstop(control.kind)) continue;
        // The first tab stop has nothing to follow, so it takes the initial focus instead.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            widget->setFocus();
        previous = widget;
    }
    return built;
}

}  // namespace vantelo::windows::qt
