/*
 * Turns names, lines and settled switches into what the verbs print. A name bound for a JSON
 * document goes through jsonname, one for a line of text through linename where the verb calls it,
 * and the finished text leaves through platform::writetext. fitlines only splits a line and writes
 * nothing, so its caller prints the parts. printerror flushes both streams around its text, while
 * the two printers for standard output leave flushing to others.
 */
#include "cli/output.h"

#include "store/texts.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/utf8.h"

namespace vantelo::cli {

// The bytes 61 FF give hex "61ff" and text "a" followed by U+FFFD. Valid names stay plain strings,
// so a reader tells the two forms apart by their JSON type.
Json jsonname(std::string_view bytes) {
    if (platform::validutf8(bytes)) return std::string(bytes);
    static const char digits[] = "0123456789abcdef";
    std::string hex, text;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        if (platform::nextcodepoint(bytes, at)) {
            text.append(bytes.substr(start, at - start));
        } else {
            text += "\xEF\xBF\xBD";
            // One stray byte is passed at a time, so two in a row leave two marks.
            ++at;
        }
    }
    return Json{{"hex", hex}, {"text", text}};
}

void printjson(const Json& document) {
    // dump throws on a string that is not valid UTF-8, before anything is written; this is why
    // names pass through jsonname on their way into a document.
    std::string text = document.dump(2);
    text += '\n';
    platform::writetext(stdout, text);
}

std::string linename(std::string_view bytes) {
    auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    // A leading quote forces quoting, so that a printed name beginning with one can be told to be
    // in the quoted form.
    bool quoted = bytes.starts_with('"');
    for (unsigned char c : bytes) quoted = quoted || control(c);
    if (!quoted) return std::string(bytes);
    static const char digits[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : bytes) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (control(c)) {
                out += "\\u00";
                out += digits[c >> 4];
                out += digits[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// The plural is a bare "s", so pass only nouns that form it that way.
std::string counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

void printline(std::string_view line) {
    std::string text(line);
    text += '\n';
    platform::writetext(stdout, text);
}

void printerror(std::string_view text) {
    std::fflush(stdout);
    platform::writetext(stderr, text);
    std::fflush(stderr);
}

// In each Settled, fails and reasons run side by side: the reason at i belongs to the name at i,
// so reasons must be at least as long as fails. An unreadable one gets null for its phase, since
// the phase word would mean nothing there.
Json settledjson(const std::vector<store::Settled>& settled) {
    Json out = Json::array();
    for (const store::Settled& s : settled) {
        Json kept = Json::array(), fails = Json::array();
        for (const std::string& k : s.kept) kept.push_back(jsonname(k));
        for (std::size_t i = 0; i < s.fails.size(); ++i)
            fails.push_back(Json{{"name", jsonname(s.fails[i])},
                                 {"reason", store::words(s.reasons[i])}});
        const char* phase = s.phase == store::JournalPhase::preparing    ? "preparing"
                            : s.phase == store::JournalPhase::committing ? "committing"
                                                                         : "dropping";
        out.push_back(Json{{"patch", jsonname(s.patch)},
                           {"direction", s.direction == store::Direction::on ? "on" : "off"},
                           {"phase", s.unreadable ? Json() : Json(phase)},
                           {"finished", s.finished},
                           {"unreadable", s.unreadable},
                           {"names", s.names},
                           {"changed", s.changed},
                           {"kept", std::move(kept)},
                           {"fails", std::move(fails)}});
    }
    return out;
}

namespace {

// Characters, not bytes: a UTF-8 continuation byte starts none.
std::size_t width(std::string_view text) {
    std::size_t n = 0;
    // "é" is the two bytes C3 A9; only C3 counts, so it adds 1.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// The bytes of the first `count` characters of `text`.
std::size_t prefixbytes(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        // Stops at the byte that starts character count + 1, so the cut falls between characters.
        // For "aéb" and 2 it stops at "b" and gives 3; a shorter text gives its whole size.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return i;
}

}  // namespace

// Fills lines greedily, a word at a time. With 10 columns, "abc defgh ijk" gives "abc defgh" (9
// wide; " ijk" would make 13) and then "    ijk". Blanks inside a line are kept as they are, so
// columns lined up with several blanks survive.
std::vector<std::string> fitlines(std::string_view line, int columns) {
    constexpr std::string_view indent = "    ";
    if (columns <= 0 || width(line) <= static_cast<std::size_t>(columns))
        return {std::string(line)};
    // Below the indent and a character, nothing fits: the line as it is.
    const std::size_t room = static_cast<std::size_t>(columns);
    if (room <= indent.size()) return {std::string(line)};
    std::vector<std::string> out;
    std::string current;
    auto flush = [&] {
        out.push_back(current);
        current = indent;
    };
    std::size_t at = 0;
    while (at < line.size()) {
        // The next word and the blanks before it.
        std::size_t start = line.find_first_not_of(' ', at);
        // Only blanks are left: they are dropped, not carried to a line of their own.
        if (start == std::string_view::npos) break;
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        std::string_view blanks = line.substr(at, start - at);
        std::string_view word = line.substr(start, end - start);
        at = end;
        const bool fresh = current.empty() || current == indent;
        if (!fresh && width(current) + width(blanks) + width(word) > room) flush();
        // Blanks at a break are dropped, as the indent takes their place; those that open the
        // whole line are kept as its own indentation.
        if (current.empty() || current == indent) blanks = current.empty() ? blanks : "";
        current += blanks;
        // Only a word too wide for a line of its own is cut here. With 10 columns, a word of 15
        // letters puts 10 on the first line and 5 after the indent on the next.
        while (width(current) + width(word) > room) {
            const std::size_t fits = room - width(current);
            if (fits == 0) {
                flush();
                continue;
            }
            const std::size_t cut = prefixbytes(word, fits);
            current += word.substr(0, cut);
            word.remove_prefix(cut);
            flush();
        }
        current += word;
    }
    if (!current.empty() && current != indent) out.push_back(current);
    return out;
}

}  // namespace vantelo::cli
