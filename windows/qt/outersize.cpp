/*
 * A filter object, owned by the window, watches it until an event finds a frame of non-zero size,
 * then resizes the window and deletes itself.
 */
#include "windows/qt/outersize.h"

#include <QEvent>
#include <QWidget>

namespace vantelo::windows::qt {

namespace {

class OuterSize : public QObject {
public:
    OuterSize(QWidget& window, QSize outer) : QObject(&window), window_(window), outer_(outer) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && window_.isVisible() &&
            (event->type() == QEvent::Show || event->type() == QEvent::Move ||
             event->type() == QEvent::Resize)) {
            // With an outer size of 400x300 and a frame of 8x31, the client gets 392x269.
            QSize frame = window_.frameGeometry().size() - window_.geometry().size();
            // A frame of a title bar alone counts; none at all means no window manager yet.
            if (!frame.isNull()) {
                // Removed first, as resize() can send a Resize event straight back here.
                window_.removeEventFilter(this);
                window_.resize(outer_ - frame);
                deleteLater();
            }
        }
        return false;
    }

private:
    QWidget& window_;
    QSize outer_;
};

}  // namespace

void fitoutersize(QWidget& window, QSize outer) { new OuterSize(window, outer); }

}  // namespace vantelo::windows::qt
