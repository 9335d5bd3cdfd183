#include "windows/qt/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "windows/Unit1.h"
#include "windows/qt/displaytext.h"
#include "windows/qt/editorwindow.h"
#include "windows/qt/formbuilder.h"
#include "windows/qt/listitems.h"

namespace vantelo::windows::qt {

MainWindow::MainWindow(platform::Platform& platform, MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent), form_(platform, boxes, *this) {
    build(*this);
    list("patchon")->doubleclicked = [this] { patchonDblClick(); };
    connect(button("turnon"), &QPushButton::clicked, this, &MainWindow::turnonClick);
    connect(button("turnoff"), &QPushButton::clicked, this, &MainWindow::turnoffClick);
    connect(button("mkpflist"), &QPushButton::clicked, this, &MainWindow::mkpflistClick);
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

bool MainWindow::cautiouschecked() { return checkbox("cautious")->isChecked(); }

void MainWindow::showeditorbutton() { button("mkpflist")->show(); }

void MainWindow::setcaption(const std::string& caption) {
    caption_ = caption;
    showcaption();
}

// The editor takes no input while work runs, as its saving would touch the disk beside it;
// the main window's controls, which would do nothing meanwhile, look it, and a disabled list
// keeps its selection where it is. The labels, which never take input, stay as they are.
void MainWindow::busy(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        focusbeforebusy_ = focusWidget();
    } else {
        QApplication::restoreOverrideCursor();
    }
    for (std::size_t row = 0; row < layout::mainform.controls.size(); ++row)
        if (layout::mainform.controls[row].kind != layout::Kind::label)
            control(row)->setEnabled(!on);
    if (!on && focusbeforebusy_) focusbeforebusy_->setFocus();
    if (editor_) editor_->setEnabled(!on);
}

// In the title bar, which no control's place depends on.
void MainWindow::setprogress(const std::string& text) {
    progress_ = text;
    showcaption();
}

// Linux desktops share no taskbar meter: the caption says it all.
void MainWindow::setmeter(std::size_t, std::size_t) {}

void MainWindow::showcaption() {
    setWindowTitle(displaytext(progress_.empty() ? caption_ : caption_ + " - " + progress_));
}

// A queued call: Qt hands it to this window's thread and drops it if the window goes first.
void MainWindow::post(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void MainWindow::closewindow() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (form_.FormCloseQuery(editor_ ? &editor_->form() : nullptr))
        event->accept();
    else
        event->ignore();
}

// A press on a label reaches here too, as labels pass their presses on; the controls'
// places are their real ones, a label grown to its caption included.
bool MainWindow::freearea(QPoint at) const {
    return layout::freearea(
        layout::mainform, at.x(), at.y(), width(), height(), [&](std::size_t row) {
            const QWidget* shown = control(row);
            const QRect place = shown->geometry();
            return layout::Shown{shown->isVisibleTo(this),
                                 {place.x(), place.y(), place.width(), place.height()}};
        });
}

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
