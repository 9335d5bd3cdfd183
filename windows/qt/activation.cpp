#include "windows/qt/activation.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace vantelo::windows::qt {

Activation::Activation(QWidget& mainwindow, ActivationRule& rule, std::function<void()> refresh)
    : main_(mainwindow), rule_(rule), refresh_(std::move(refresh)) {
    qApp->installEventFilter(this);
}

Activation::~Activation() { qApp->removeEventFilter(this); }

bool Activation::counts(const QWidget& window) {
    if (qobject_cast<const QMessageBox*>(&window)) return false;
    Qt::WindowType type = window.windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

bool Activation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::WindowActivate || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    // Qt tells every widget of the window; only the window itself is news.
    if (!window->isWindow() || !counts(*window)) return false;
    bool comingback = rule_.activated(window == &main_ ? Window::main : Window::editor);
    // At once, before the input that came with the activation: a click on an item that
    // brings the window back must select in the rebuilt list, not be undone by it.
    if (comingback) refresh_();
    return false;
}

}  // namespace vantelo::windows::qt
