/*
 * Names go in through setitems, which puts their bytes under a role of the item's own, and come
 * back by row through itembytes.
 */
#include "windows/qt/listitems.h"

#include <QListWidget>

#include "windows/qt/displaytext.h"

namespace vantelo::windows::qt {

namespace {
constexpr int bytesrole = Qt::UserRole;
}  // namespace

void setitems(QListWidget* list, const std::vector<std::string>& names) {
    list->clear();
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(displaytext(name), list);
        item->setData(bytesrole, QByteArray(name.data(), qsizetype(name.size())));
    }
}

int selectedindex(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// `row` must exist: item() returns null for others, such as selectedindex's -1.
std::string itembytes(const QListWidget* list, int row) {
    const QListWidgetItem* item = list->item(row);
    QVariant bytes = item->data(bytesrole);
    // An empty name's bytes are still valid; only an item without the role falls back to its text.
    QByteArray raw = bytes.isValid() ? bytes.toByteArray() : item->text().toUtf8();
    return raw.toStdString();
}

}  // namespace vantelo::windows::qt
