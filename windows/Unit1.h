// The patch list editor window.
#pragma once

#include <QWidget>
#include <string>

#include "platform/platform.h"
#include "windows/listtext.h"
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

    // Replaces the text by the list at `listpath` and remembers that path for saving.
    // Raises FileOpenError, leaving text and path as they were.
    void loadlist(const std::string& listpath);
    // The list the text came from; empty before the first opening.
    const std::string& listpath() const { return listpath_; }
    ListEncoding encoding() const { return encoding_; }

public slots:
    void saveplistClick();

private:
    platform::Platform& platform_;
    MessageBoxes& boxes_;
    // Saving goes back to the list that was opened, not to whatever the main window has
    // selected by then: its selection is cleared on every return to it, and another
    // folder's list must never receive this text.
    std::string listpath_;
    ListEncoding encoding_ = ListEncoding::utf8;
};

inline Tplistedit* plistedit = nullptr;

}  // namespace vantelo::windows
