// The list boxes' items: each keeps the bytes it came from beside its display text, so a
// name that is not UTF-8 still reaches the disk as it is.
#pragma once

#include <string>
#include <vector>

class QListWidget;

namespace vantelo::windows::qt {

// Replaces every item by the list's, in its order; this drops the selection and scrolls
// back to the top.
void setitems(QListWidget* list, const std::vector<std::string>& names);

// The selected row, or -1. Qt can make a row current without selecting it (on focus),
// so the current row alone would not do.
int selectedindex(const QListWidget* list);

// The bytes of the item at `row`.
std::string itembytes(const QListWidget* list, int row);

}  // namespace vantelo::windows::qt
