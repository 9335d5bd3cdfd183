// Follows which of the program's own top-level windows last had the focus and runs the
// main window's refresh when the main window takes the focus from another of them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vantelo::windows {

class Activation : public QObject {
    Q_OBJECT

public:
    // Watches every window of the application from the moment it is made.
    Activation(QWidget& mainwindow, std::function<void()> refresh);
    ~Activation() override;

    // The program window that last had the focus (null before the first one).
    QWidget* last() const { return last_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Message boxes, menus and tooltips come and go without changing whose turn it is.
    static bool counts(const QWidget& window);

    QWidget& main_;
    std::function<void()> refresh_;
    QPointer<QWidget> last_;
};

}  // namespace vantelo::windows
