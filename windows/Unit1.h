// The patch list editor window.
#pragma once

#include <QWidget>
#include <string>

#include "platform/platform.h"
#include "windows/messages.h"

class QPlainTextEdit;
class QPushButton;

namespace vantelo::windows {

class Tplistedit : public QWidget {
    Q_OBJECT

public:
    Tplistedit(platform::Platform& platform, MessageBoxes& boxes, QWidget* parent = nullptr);

    QPlainTextEdit* plist;
    QPushButton* saveplist;

public slots:
    void saveplistClick();

private:
    platform::Platform& platform_;
    MessageBoxes& boxes_;
};

inline Tplistedit* plistedit = nullptr;

}  // namespace vantelo::windows
