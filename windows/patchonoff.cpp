#include "windows/patchonoff.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

#include "store/folderscan.h"
#include "store/patchstore.h"
#include "windows/activation.h"
#include "windows/displaytext.h"
#include "windows/guard.h"
#include "windows/listitems.h"
#include "windows/outersize.h"

namespace vantelo::windows {

namespace {

constexpr const char* gamedata = "..\\..\\data";
constexpr const char* editorswitch = "devadoveve.txt";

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
class ListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> doubleclicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListWidget::mouseDoubleClickEvent(event);
        if (doubleclicked) doubleclicked();
    }
};

ListBox* makelist(QWidget* parent, const char* name, QRect place, const char* tip) {
    auto* list = new ListBox(parent);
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

Tvantelo::Tvantelo(platform::Platform& platform, MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent), platform_(platform), boxes_(boxes) {
    setObjectName("vantelo");
    setWindowTitle("Vantelo");
    // Where the font is missing, the nearest in width, so that captions fit their controls.
    QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Arial",
                                                 "Liberation Sans", "Nimbus Sans", "Helvetica"});
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    patchav = makelist(this, "patchav", {16, 48, 225, 137}, "Folders that (might) contain patches....");
    ListBox* active = makelist(this, "patchon", {264, 48, 145, 137}, "Double click to find Patch folder....");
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

    connect(turnon, &QPushButton::clicked, this, &Tvantelo::turnonClick);
    connect(turnoff, &QPushButton::clicked, this, &Tvantelo::turnoffClick);
    connect(mkpflist, &QPushButton::clicked, this, &Tvantelo::mkpflistClick);

    // Outer placement; the client size is corrected to the real frame once it is known.
    move(389, 140);
    resize(outerwidth - 8, outerheight - 27);
    fitoutersize(*this, {outerwidth, outerheight});
    new Activation(*this, [this] { FormActivate(); });
}

void Tvantelo::refresh() {
    if (!platform_.folderexists(gamedata))
        boxes_.message("Attention! not in multi, simpatch or shellpat!");
    store::StringList names(platform_);
    store::makesorted(names);
    const std::string program = store::exefolder(platform_);
    if (platform_.fileexists(program + editorswitch)) mkpflist->show();
    const int count = platform_.argcount();
    if (count > 0) {
        for (int i = 1; i <= count; ++i) {
            const std::string argument = platform_.argument(i);
            if (platform_.folderexists(program + argument))
                names.add(argument);
            else
                boxes_.message(program + argument + " patch folder not found....");
        }
        setWindowTitle("Vantelo " + displaytext(program));
    } else {
        names.addall(store::scanfolders(platform_));
    }
    setitems(patchav, names);
    rebuildactive();
}

void Tvantelo::rebuildactive() {
    store::StringList markers = store::listfiles(platform_, store::exefolder(platform_) + "*.act");
    setitems(patchon, markers);
}

void Tvantelo::switchselected(store::Direction direction) {
    const int selected = selectedindex(patchav);
    if (selected < 0) {
        boxes_.message("Select a folder first!!");
    } else {
        // The store returns its failures, but it has shown them through the sink already.
        store::switchpatch(platform_, itembytes(patchav, selected), direction,
                           cautious->isChecked(),
                           [this](const std::string& text) { boxes_.message(text); });
    }
    rebuildactive();
}

void Tvantelo::FormActivate() {
    guarded(boxes_, [this] { refresh(); });
}

void Tvantelo::turnonClick() {
    guarded(boxes_, [this] { switchselected(store::Direction::on); });
}

void Tvantelo::turnoffClick() {
    guarded(boxes_, [this] { switchselected(store::Direction::off); });
}

void Tvantelo::FormClick() {
    guarded(boxes_, [this] {
        if (platform_.fileexists(store::exefolder(platform_) + editorswitch)) mkpflist->show();
        rebuildactive();
        refresh();
    });
}

void Tvantelo::patchonDblClick() {
    guarded(boxes_, [this] {
        const int selected = selectedindex(patchon);
        if (selected < 0) return;
        std::string marker = itembytes(patchon, selected);
        marker.resize(marker.size() - std::min<std::size_t>(marker.size(), 4));
        for (int row = 0; row < patchav->count(); ++row) {
            if (platform_.compare(itembytes(patchav, row), marker) == 0) {
                patchav->setCurrentRow(row);
                patchav->scrollToItem(patchav->item(row));
                return;
            }
        }
    });
}

void Tvantelo::mousePressEvent(QMouseEvent* event) {
    // Only the bare client area: a press on a label reaches here too, as labels pass
    // their presses on.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        event->accept();
        FormClick();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace vantelo::windows
