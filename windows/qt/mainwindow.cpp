#include "windows/qt/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <functional>

#include "windows/Unit1.h"
#include "windows/qt/displaytext.h"
#include "windows/qt/editorwindow.h"
#include "windows/qt/listitems.h"
#include "windows/qt/outersize.h"

namespace vantelo::windows::qt {

namespace {

// Items of both lists are drawn 13 pixels high, whatever the font.
class ItemHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
    }
};

// A list box that reports a double-click anywhere in it, also below the last item, after
// the list itself has dealt with it.
class PatchList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> doubleclicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListWidget::mouseDoubleClickEvent(event);
        if (doubleclicked) doubleclicked();
    }
};

PatchList* makelist(QWidget* parent, const char* name, QRect place, const char* tip) {
    auto* list = new PatchList(parent);
    list->setObjectName(name);
    list->setGeometry(place);
    list->setToolTip(tip);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new ItemHeight(list));
    return list;
}

QPushButton* makebutton(QWidget* parent, const char* name, QRect place, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

QLabel* makelabel(QWidget* parent, const char* name, QRect place, const char* caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    // Labels fit their caption, as they would in the original font: a wider stand-in font
    // grows them instead of cutting the caption off.
    label->resize(label->size().expandedTo(label->sizeHint()));
    return label;
}

}  // namespace

MainWindow::MainWindow(platform::Platform& platform, MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent), form_(platform, boxes, *this) {
    setObjectName("vantelo");
    setWindowTitle("Vantelo");
    // Where the font is missing, the nearest in width, so that captions fit their controls.
    QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Arial", "Liberation Sans",
                                                 "Nimbus Sans", "Helvetica"});
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    patchav =
        makelist(this, "patchav", {16, 48, 225, 137}, "Folders that (might) contain patches....");
    PatchList* active =
        makelist(this, "patchon", {264, 48, 145, 137}, "Double click to find Patch folder....");
    active->doubleclicked = [this] { patchonDblClick(); };
    patchon = active;
    turnon = makebutton(this, "turnon", {16, 192, 105, 33}, "Turn ON");
    turnoff = makebutton(this, "turnoff", {144, 192, 97, 33}, "Turn OFF");
    mkpflist = makebutton(this, "mkpflist", {264, 248, 145, 33}, "Make/Edit Patchfilelist.txt");
    mkpflist->hide();
    Label1 = makelabel(this, "Label1", {48, 16, 34, 13}, "Folders");
    Label2 = makelabel(this, "Label2", {240, 16, 30, 13}, "Active");
    cautious = new QCheckBox("Do not overwrite critical RB default files", this);
    cautious->setObjectName("cautious");
    cautious->setGeometry(16, 256, 217, 17);
    cautious->setToolTip("ALL vol files / mpstring2.dat wait.pal cursors.pba action.bmp etc....");
    cautious->setChecked(true);

    setTabOrder(patchav, patchon);
    setTabOrder(patchon, turnon);
    setTabOrder(turnon, turnoff);
    setTabOrder(turnoff, mkpflist);
    setTabOrder(mkpflist, cautious);
    patchav->setFocus();

    connect(turnon, &QPushButton::clicked, this, &MainWindow::turnonClick);
    connect(turnoff, &QPushButton::clicked, this, &MainWindow::turnoffClick);
    connect(mkpflist, &QPushButton::clicked, this, &MainWindow::mkpflistClick);

    // Outer placement; the client size is corrected to the real frame once it is known.
    move(389, 140);
    resize(outerwidth - 8, outerheight - 27);
    fitoutersize(*this, {outerwidth, outerheight});
}

void MainWindow::mkpflistClick() {
    if (editor_) form_.mkpflistClick(editor_->form());
}

void MainWindow::setitems(ListBox which, const std::vector<std::string>& items) {
    qt::setitems(list(which), items);
}

int MainWindow::count(ListBox which) { return list(which)->count(); }

int MainWindow::selectedindex(ListBox which) { return qt::selectedindex(list(which)); }

std::string MainWindow::item(ListBox which, int index) { return itembytes(list(which), index); }

void MainWindow::select(ListBox which, int index) {
    QListWidget* box = list(which);
    box->setCurrentRow(index);
    box->scrollToItem(box->item(index));
}

bool MainWindow::cautiouschecked() { return cautious->isChecked(); }

void MainWindow::showeditorbutton() { mkpflist->show(); }

void MainWindow::setcaption(const std::string& caption) { setWindowTitle(displaytext(caption)); }

void MainWindow::busy(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Only the bare client area: a press on a label reaches here too, as labels pass their
// presses on.
bool MainWindow::freearea(QPoint at) const { return rect().contains(at) && !childAt(at); }

// A click is a press and a release over the free area, and it counts on the release, as
// on Windows.
void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressedfree_ = freearea(event->position().toPoint());
        if (pressedfree_) {
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressedfree_) {
        pressedfree_ = false;
        event->accept();
        if (freearea(event->position().toPoint())) FormClick();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// The second press of a double-click is no click; QWidget would pass it on as a press.
void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    pressedfree_ = false;
    event->accept();
}

}  // namespace vantelo::windows::qt
