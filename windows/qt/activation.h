// Tells the activation rule of each activation of the program's own top-level windows
// (message boxes, menus and tooltips do not count) and runs the main window's refresh
// when the rule says so.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

#include "windows/activation.h"

namespace vantelo::windows::qt {

class Activation : public QObject {
    Q_OBJECT

public:
    // Watches every window of the application from the moment it is made, and tells
    // `rule` of each activation.
    Activation(QWidget& mainwindow, ActivationRule& rule, std::function<void()> refresh);
    ~Activation() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Message boxes, menus and tooltips come and go without changing whose turn it is.
    static bool counts(const QWidget& window);

    QWidget& main_;
    ActivationRule& rule_;
    std::function<void()> refresh_;
};

}  // namespace vantelo::windows::qt
