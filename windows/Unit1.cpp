#include "windows/Unit1.h"

#include "platform/errors.h"
#include "platform/textfile.h"
#include "windows/guard.h"

namespace vantelo::windows {

std::string crlflines(std::string_view bytes) {
    if (platform::utf16bom(bytes) != platform::Utf16::none) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            out += "\r\n";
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

void Tplistedit::showlist(const std::string& listpath, const std::string& bytes) {
    view_.settext(crlflines(bytes));
    listpath_ = listpath;
}

void Tplistedit::saveplistClick() {
    guarded(boxes_, [&] {
        // Only reachable before any opening (the window is hidden until then): there is
        // no list to save to.
        if (listpath_.empty()) throw platform::ListIndexError(-1);
        if (!platform_.writefile(listpath_, view_.text()).ok())
            throw platform::FileCreateError(listpath_);
        boxes_.message("Patchfilelist.txt saved...");
    });
}

}  // namespace vantelo::windows
