// The list boxes' items: each keeps the bytes it came from beside its display text, so a
// name that is not UTF-8 still reaches the disk as it is.
#pragma once

#include <string>

#include "store/namelist.h"

class QListWidget;

namespace vantelo::windows {

// Replaces every item by the list's, in its order; this drops the selection and scrolls
// back to the top.
void setitems(QListWidget* list, const store::StringList& names);

// The selected row, or -1. Qt can make a row current without selecting it (on focus),
// so the current row alone would not do.
int selectedindex(const QListWidget* list);

// The bytes of the item at `row`.
std::string itembytes(const QListWidget* list, int row);

}  // namespace vantelo::windows
