/*
 * Writes and reads the text of records. Since escape() leaves no raw tab, CR or LF in a name, a
 * raw tab can part fields and CR LF can end lines. A reader takes a line with takeline(), checks
 * its word with field(), then calls takefield() until nothing comes; takeline() and takefield()
 * shorten the caller's view as they go.
 */
#include "store/recordtext.h"

namespace vantelo::store {

namespace {

// A name may hold any byte but NUL: the few that would break a line or a field.
bool escaped(unsigned char c) { return c == '%' || c == '\t' || c == '\r' || c == '\n'; }

// Capitals only, as escape() writes them: "%0a" counts as broken.
int hexdigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(escapedsize(text));
    escape(out, text);
    return out;
}

void escape(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (escaped(c)) {
            out += '%';
            // A tab, byte 9, becomes "%09".
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
}

std::size_t escapedsize(std::string_view text) {
    std::size_t size = text.size();
    for (unsigned char c : text)
        if (escaped(c)) size += 2;
    return size;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: in "%4" i + 2 equals the size, so it is broken.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexdigit(text[i + 1]), low = hexdigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

bool takeline(std::string_view& text, std::string_view& line) {
    std::size_t end = text.find("\r\n");
    // An unended last line stays in `text`, so a record cut off within a line gives no half line.
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 2);
    return true;
}

bool field(std::string_view line, std::string_view word, std::string_view& rest) {
    // The space must follow at once, so a longer word that merely starts with this one does not
    // match.
    if (!line.starts_with(word) || line.size() < word.size() + 1 || line[word.size()] != ' ')
        return false;
    rest = line.substr(word.size() + 1);
    return true;
}

std::optional<std::string> takefield(std::string_view& fields) {
    // A null view means no field is left, an empty one that an empty field is: "a\t" gives "a",
    // then "", then nothing.
    if (fields.data() == nullptr) return std::nullopt;
    const std::size_t tab = fields.find('\t');
    std::optional<std::string> out = unescape(fields.substr(0, tab));
    fields = tab == std::string_view::npos ? std::string_view() : fields.substr(tab + 1);
    return out;
}

}  // namespace vantelo::store
