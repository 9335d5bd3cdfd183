/*
 * Moves a patch list between disk and the editor's view and decides whether the editor may close.
 * Reading yields raw bytes; showing normalises their line ends, then takes the view's own text as
 * the baseline. Saving and closing compare or replace that baseline, so a list has to be shown
 * before either has work to do.
 */
#include "windows/Unit1.h"

#include "platform/errors.h"
#include "platform/textfile.h"
#include "windows/guard.h"

namespace vantelo::windows {

std::string crlflines(std::string_view bytes) {
    if (platform::utf16bom(bytes) != platform::Utf16::none) return std::string(bytes);
    std::string out;
    // The extra sixteenth is room for added bytes: 1600 bytes reserve 1700, and a text needing
    // more still grows.
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            out += "\r\n";
            // Skips the LF of a pair already written, so CR LF gives one line end while CR CR LF
            // gives two.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Tplistedit::readlist(const std::string& listpath) {
    std::string bytes;
    if (!platform_.readfile(listpath, bytes).ok()) throw platform::FileOpenError(listpath);
    return bytes;
}

std::string listfolder(std::string_view listpath) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    std::size_t end = listpath.size();
    while (end > 0 && !separator(listpath[end - 1])) --end;  // the list's own name
    while (end > 0 && separator(listpath[end - 1])) --end;   // and the separators before it
    // A bare file name leaves end at 0, so the result is empty.
    std::size_t begin = end;
    while (begin > 0 && !separator(listpath[begin - 1])) --begin;
    return std::string(listpath.substr(begin, end - begin));
}

void Tplistedit::showlist(const std::string& listpath, const std::string& bytes) {
    view_.settext(crlflines(bytes));
    listpath_ = listpath;
    // The text as the view hands it back, so that opening alone changes nothing.
    saved_ = view_.text();
    view_.setcaption(std::string(layout::editorform.caption) + " - " + listfolder(listpath));
}

void Tplistedit::saveplistClick() {
    guarded(boxes_, [&] {
        // Only reachable before any opening (the window is hidden until then): there is
        // no list to save to.
        if (listpath_.empty()) throw platform::ListIndexError(-1);
        std::string text = view_.text();
        if (!platform_.writefile(listpath_, text).ok()) throw platform::FileCreateError(listpath_);
        // Reached only after a successful write; a failed one throws first, so the text still
        // counts as changed.
        saved_ = std::move(text);
        boxes_.message("Patchfilelist.txt saved...");
    });
}

bool Tplistedit::changed() { return !listpath_.empty() && view_.text() != saved_; }

bool Tplistedit::FormCloseQuery() {
    if (!changed()) return true;
    switch (boxes_.savequestion("Save the changes to " + listpath_ + "?")) {
    // The guard swallows the save's exception, so changed() is what tells whether it succeeded.
    case MessageBoxes::Keep::save: saveplistClick(); return !changed();
    case MessageBoxes::Keep::discard: view_.settext(saved_); return true;
    case MessageBoxes::Keep::cancel: break;
    }
    return false;
}

}  // namespace vantelo::windows
