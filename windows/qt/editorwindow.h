// The patch list editor window on Qt.
#pragma once

#include <QWidget>
#include <string>

#include "platform/platform.h"
#include "windows/Unit1.h"
#include "windows/layout.h"
#include "windows/listtext.h"
#include "windows/messages.h"
#include "windows/qt/formbuilder.h"
#include "windows/view.h"

namespace vantelo::windows::qt {

// Its controls are the layout's: memo("plist") and button("saveplist").
class EditorWindow : public QWidget, public FormControls<layout::editorform>, private EditorView {
    Q_OBJECT

public:
    EditorWindow(platform::Platform& platform, MessageBoxes& boxes, QWidget* parent = nullptr);

    Tplistedit& form() { return form_; }

    // The list the text came from; empty before the first opening.
    const std::string& listpath() const { return form_.listpath(); }
    ListEncoding encoding() const { return encoding_; }

public slots:
    void saveplistClick() { form_.saveplistClick(); }

protected:
    void closeEvent(class QCloseEvent* event) override;

private:
    void settext(const std::string& bytes) override;
    std::string text() override;
    void setcaption(const std::string& caption) override;
    void showactive() override;

    Tplistedit form_;
    ListEncoding encoding_ = ListEncoding::utf8;
};

}  // namespace vantelo::windows::qt
