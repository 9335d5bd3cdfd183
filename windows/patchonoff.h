// The main window: the patch folders, the active patches and the two switches.
#pragma once

#include <QWidget>

#include "platform/platform.h"
#include "store/switching.h"
#include "windows/messages.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vantelo::windows {

class Tvantelo : public QWidget {
    Q_OBJECT

public:
    Tvantelo(platform::Platform& platform, MessageBoxes& boxes, QWidget* parent = nullptr);

    platform::Platform& platform() { return platform_; }
    MessageBoxes& boxes() { return boxes_; }

    // Controls, in declaration order; object names are the same.
    QListWidget* patchav;
    QListWidget* patchon;
    QPushButton* turnon;
    QPushButton* turnoff;
    QPushButton* mkpflist;
    QLabel* Label1;
    QLabel* Label2;
    QCheckBox* cautious;

public slots:
    void FormActivate();
    void mkpflistClick();  // defined with the editor, in mkpflist.cpp
    void turnonClick();
    void turnoffClick();
    void FormClick();
    void patchonDblClick();

protected:
    void mousePressEvent(class QMouseEvent* event) override;

private:
    static constexpr int outerwidth = 430, outerheight = 318;

    void refresh();
    void rebuildactive();
    void switchselected(store::Direction direction);

    platform::Platform& platform_;
    MessageBoxes& boxes_;
};

// The program-wide window objects, set by start-up (and by tests).
inline Tvantelo* vantelo = nullptr;

}  // namespace vantelo::windows
