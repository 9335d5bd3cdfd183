// Gives a top-level window its outer size, frame included. The window system makes the
// frame known only some time after the window is first shown, so the client size is
// corrected then, once.
#pragma once

#include <QSize>

class QWidget;

namespace vantelo::windows::qt {

void fitoutersize(QWidget& window, QSize outer);

}  // namespace vantelo::windows::qt
