// The patch file list read from any bytes: the lines as the editors saved them (byte-order
// mark, UTF-8 or the code page, CR LF, CR or LF, a NUL ending the text), the list that the
// program writes read back as the names it wrote, and the editor's opening and saving
// keeping every byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/textfile.h"
#include "platform/utf8.h"
#include "store/patchfilelist.h"
#include "tests/fuzz/fuzzcheck.h"
#include "windows/listtext.h"

using namespace vantelo;
using fuzz::require;

namespace {

bool hasline(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

// The splitter against its rule: the entries hold every byte of the text before its NUL
// but the line ends, one entry for each line end (CR LF being one) and one for text after
// the last.
void checksplit(std::string_view bytes) {
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    const std::vector<std::string> entries = store::parsefilelist(bytes);
    std::string joined, kept;
    for (const std::string& e : entries) {
        require(!hasline(e), "no entry holds a line end or a NUL");
        joined += e;
    }
    std::size_t ends = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            ++ends;
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        } else {
            kept += text[at];
        }
    }
    const bool tail = !text.empty() && text.back() != '\r' && text.back() != '\n';
    require(joined == kept, "the entries hold every byte but the line ends");
    require(entries.size() == ends + (tail ? 1 : 0), "one entry for each line");
}

// What a switch takes from the list: names that are text of the program, none empty.
// A list whose text holds a NUL is refused whole, never cut at it.
void checknames(std::string_view bytes) {
    std::vector<std::string> names;
    try {
        names = store::listednames(bytes, "patchfilelist.txt");
    } catch (const store::ListNulError&) {
        require(bytes.find('\0') != std::string_view::npos, "only a NUL refuses a list");
        return;
    }
    // A UTF-16 list carries a surrogate out of its pair as it is, as a Windows name can
    // hold one: only the other lists' names are strictly UTF-8.
    const bool utf16 = platform::utf16bom(bytes) != platform::Utf16::none;
    for (const std::string& name : names) {
        require(!name.empty(), "an empty line names no file");
        require(!hasline(name), "a name holds no line end or NUL");
        require(utf16 || platform::validutf8(name), "a name is the program's text (UTF-8)");
    }
}

// The list the program writes (each name and CR LF, in the code page where every name
// fits) gives back exactly its names.
void checkwritten(std::string_view bytes) {
    std::vector<std::string> names;
    for (std::string& piece : fuzz::pieces(bytes, '\n')) {
        if (piece.empty() || hasline(piece)) continue;
        names.push_back(platform::validutf8(piece) ? piece : platform::fromcodepage(piece));
    }
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    require(store::listednames(platform::filetext(text), "patchfilelist.txt") == names,
            "a written list reads back as its names");
}

// Opening a list in the editor and saving it unchanged writes the same bytes, in the
// encoding it came in.
void checkeditor(std::string_view bytes) {
    for (bool utf8 : {true, false}) {
        windows::ListEncoding came{};
        const std::string text = windows::listtext(bytes, came, utf8);
        const bool utf16 = came == windows::ListEncoding::utf16little ||
                           came == windows::ListEncoding::utf16big;
        require(utf16 || platform::validutf8(text), "the editor shows the program's text");
        // A UTF-16 list is shown with its line ends made CR LF, as the edit control needs
        // them, and an odd last byte as U+FFFD: one that needed neither comes back byte for
        // byte, and what a save wrote saves again as it is.
        windows::ListEncoding saved = came;
        const std::string once = windows::listbytes(text, saved);
        require(saved == came, "saving unchanged keeps the encoding");
        if (!utf16 || once.size() == bytes.size())
            require(once == bytes, "saving unchanged keeps the bytes");
        windows::ListEncoding again = came;
        const std::string shown = windows::listtext(once, again, utf8);
        require(windows::listbytes(shown, again) == once, "a saved list saves as it was");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesof(data, size);
    checksplit(bytes);
    checknames(bytes);
    checkwritten(bytes);
    checkeditor(bytes);
    return 0;
}
