// The patch list editor's logic: loading a list into the text and saving the text back, the
// caption that names the folder whose list it holds, and the question before typed work
// is lost.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "windows/layout.h"
#include "windows/messages.h"
#include "windows/view.h"

namespace vantelo::windows {

class Tplistedit {
public:
    Tplistedit(platform::Platform& platform, MessageBoxes& boxes, EditorView& view)
        : platform_(platform), boxes_(boxes), view_(view) {}

    // Replaces the text by the list at `listpath`, every lone CR or LF made CR LF, names
    // the list's folder in the caption, and remembers that path for saving. Raises
    // FileOpenError, leaving text and path as they were.
    void loadlist(const std::string& listpath) { showlist(listpath, readlist(listpath)); }
    // The two halves of it: the reading, which touches only the platform and so may run
    // beside the window, and the showing, on the window's thread.
    std::string readlist(const std::string& listpath);
    void showlist(const std::string& listpath, const std::string& bytes);
    // The list the text came from; empty before the first opening.
    const std::string& listpath() const { return listpath_; }

    // Inside the guard, as every handler.
    void saveplistClick();
    // Whether the editor may close (or the program end) now: a text changed since it was
    // opened or saved is asked about, Save / Discard / Cancel; a save that fails keeps it
    // open, and a discarded text goes back to the list as it was.
    bool FormCloseQuery();
    // The text differs from what was opened or last saved.
    bool changed();

    EditorView& view() { return view_; }

private:
    platform::Platform& platform_;
    MessageBoxes& boxes_;
    EditorView& view_;
    // Saving goes back to the list that was opened, not to whatever the main window has
    // selected by then: its selection is cleared on every return to it, and another
    // folder's list must never receive this text.
    std::string listpath_;
    std::string saved_;  // the text as opened or last saved, as the view gives it
};

// The folder a list lies in, by its name: "nightsky" for "...\nightsky\patchfilelist.txt".
std::string listfolder(std::string_view listpath);

// Every lone CR and every lone LF becomes CR LF; CR LF stays. UTF-16 after its byte-order
// mark stays as it is: its line ends are two bytes each, made whole by listtext().
std::string crlflines(std::string_view bytes);

}  // namespace vantelo::windows
