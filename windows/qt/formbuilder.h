// Builds a Qt window and its controls from the layout's table: object names, places,
// captions, tooltips, the state at start and the tab order, all as the table says.
#pragma once

#include <QListWidget>
#include <functional>

#include "windows/layout.h"

class QWidget;

namespace vantelo::windows::qt {

// A list box that reports a double-click anywhere in it, also below the last item, after
// the list itself has dealt with it.
class PatchList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> doubleclicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The window's name, caption, font, button-face background and outer place.
void buildwindow(QWidget& window, const layout::Form& form);

// The form's controls as children of `window`, in the table's order, which is also the
// tab order of those that take the focus.
void buildcontrols(QWidget& window, const layout::Form& form);

}  // namespace vantelo::windows::qt
