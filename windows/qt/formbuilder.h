// Builds a Qt window and its controls from the layout's table: object names, places,
// captions, tooltips, the state at start and the tab order, all as the table says.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstddef>
#include <functional>
#include <vector>

#include "windows/layout.h"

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
// tab order of those that take the focus; returned in that order.
std::vector<QWidget*> buildcontrols(QWidget& window, const layout::Form& form);

// The controls of a window of `form`, reached by their row in the table or, as the Qt
// class of their kind, by a name the table holds.
template <const layout::Form& form>
class FormControls {
public:
    QWidget* control(std::size_t row) const { return controls_.at(row); }
    PatchList* list(layout::Named<form, layout::Kind::listbox> name) const {
        return static_cast<PatchList*>(controls_[name.row()]);
    }
    QPushButton* button(layout::Named<form, layout::Kind::button> name) const {
        return static_cast<QPushButton*>(controls_[name.row()]);
    }
    QCheckBox* checkbox(layout::Named<form, layout::Kind::checkbox> name) const {
        return static_cast<QCheckBox*>(controls_[name.row()]);
    }
    QLabel* label(layout::Named<form, layout::Kind::label> name) const {
        return static_cast<QLabel*>(controls_[name.row()]);
    }
    QPlainTextEdit* memo(layout::Named<form, layout::Kind::memo> name) const {
        return static_cast<QPlainTextEdit*>(controls_[name.row()]);
    }

protected:
    // The window and its controls, as the form says.
    void build(QWidget& window) {
        buildwindow(window, form);
        controls_ = buildcontrols(window, form);
    }

private:
    std::vector<QWidget*> controls_;  // in the table's order, owned by the window
};

}  // namespace vantelo::windows::qt
