// The patch list editor window on plain Win32: a multi-line edit and one button.
#pragma once

#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "windows/Unit1.h"
#include "windows/activation.h"
#include "windows/listtext.h"
#include "windows/messages.h"
#include "windows/view.h"
#include "windows/win32/window.h"

namespace vantelo::windows::win32 {

// Control identifiers from 201 on.
class EditorWindow : public FormWindow<layout::editorform, 201>, private EditorView {
public:
    EditorWindow(platform::Platform& platform, MessageBoxes& boxes, ActivationRule& rule);

    Tplistedit& form() { return form_; }

protected:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void settext(const std::string& bytes) override;
    std::string text() override;
    void setcaption(const std::string& caption) override;
    void showactive() override;

    Tplistedit form_;
    ActivationRule& rule_;
    ListEncoding encoding_ = ListEncoding::codepage;
};

}  // namespace vantelo::windows::win32
