// The main window on Qt: the layout's controls, handing each event to the form's logic.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/platform.h"
#include "windows/layout.h"
#include "windows/messages.h"
#include "windows/patchonoff.h"
#include "windows/qt/formbuilder.h"
#include "windows/view.h"

namespace vantelo::windows::qt {

class EditorWindow;

// Its controls are the layout's, reached through it (list("patchav"), button("turnon"),
// checkbox("cautious"), ...), with the layout's names as their object names.
class MainWindow : public QWidget, public FormControls<layout::mainform>, private MainView {
    Q_OBJECT

public:
    MainWindow(platform::Platform& platform, MessageBoxes& boxes, QWidget* parent = nullptr);

    void seteditor(EditorWindow* editor) { editor_ = editor; }
    Tvantelo& form() { return form_; }

public slots:
    void FormActivate() { form_.FormActivate(); }
    void mkpflistClick();
    void turnonClick() { form_.turnonClick(); }
    void turnoffClick() { form_.turnoffClick(); }
    void FormClick() { form_.FormClick(); }
    void patchonDblClick() { form_.patchonDblClick(); }

protected:
    void mousePressEvent(class QMouseEvent* event) override;
    void mouseReleaseEvent(class QMouseEvent* event) override;
    void mouseDoubleClickEvent(class QMouseEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;

private:
    bool freearea(QPoint at) const;

    void setitems(ListBox which, const std::vector<std::string>& items) override;
    int count(ListBox which) override;
    int selectedindex(ListBox which) override;
    std::string item(ListBox which, int index) override;
    void select(ListBox which, int index) override;
    bool cautiouschecked() override;
    void showeditorbutton() override;
    void setcaption(const std::string& caption) override;
    void busy(bool on) override;
    void setprogress(const std::string& text) override;
    void setmeter(std::size_t done, std::size_t total) override;
    void post(std::function<void()> call) override;
    void closewindow() override;
    void showcaption();

    std::string caption_ = "Vantelo", progress_;
    Tvantelo form_;
    EditorWindow* editor_ = nullptr;
    bool pressedfree_ = false;           // a left press on the free area, not yet released
    QPointer<QWidget> focusbeforebusy_;  // given back when the work has ended
};

}  // namespace vantelo::windows::qt
