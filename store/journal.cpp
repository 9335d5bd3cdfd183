#include "store/journal.h"

#include <atomic>
#include <chrono>
#include <random>

#include "platform/paths.h"
#include "store/listing.h"
#include "store/patchfolder.h"

namespace vantelo::store {

namespace {

constexpr std::string_view first = "vantelo switch journal 1", last = "end";
constexpr std::string_view suffix = ".journal";
constexpr std::string_view asideprefix = ".vantelo-aside-";

const char* phasename(JournalPhase phase) {
    switch (phase) {
    case JournalPhase::preparing: return "preparing";
    case JournalPhase::committing: return "committing";
    case JournalPhase::dropping: return "dropping";
    }
    return "";
}

// A name may hold any byte but NUL: the few that would break a line or a field are
// written as %XX.
bool escaped(unsigned char c) { return c == '%' || c == '\t' || c == '\r' || c == '\n'; }

// The length of `text` once escaped.
std::size_t escapedsize(std::string_view text) {
    std::size_t size = text.size();
    for (unsigned char c : text)
        if (escaped(c)) size += 2;
    return size;
}

// Appended in place: a journal of many names is made once, at its full size.
void escape(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (escaped(c)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
}

int hexdigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexdigit(text[i + 1]), low = hexdigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Takes the next line off `text` (ended by CR LF); false when none is left whole.
bool takeline(std::string_view& text, std::string_view& line) {
    std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 2);
    return true;
}

// "word rest": the rest after the word and one space.
bool field(std::string_view line, std::string_view word, std::string_view& rest) {
    if (!line.starts_with(word) || line.size() < word.size() + 1 || line[word.size()] != ' ')
        return false;
    rest = line.substr(word.size() + 1);
    return true;
}

}  // namespace

std::string journalpath(const std::string& patchfolder) {
    return targetfolder(patchfolder) + "." + std::string(platform::basename(patchfolder)) +
           std::string(suffix);
}

std::string asidename(std::string_view name, std::string_view run, std::size_t index) {
    const std::size_t folder = name.size() - platform::lastpart(name).size();
    std::string out(name.substr(0, folder));
    out += asideprefix;
    out += run;
    out += '-';
    out += std::to_string(index);
    return out;
}

std::string freshrun() {
    static std::atomic<unsigned> count{0};
    std::random_device device;
    std::mt19937_64 random(
        (std::uint64_t{device()} << 32) ^ device() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        count.fetch_add(1));
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string run;
    for (int i = 0; i < 10; ++i) run += digits[random() % 36];
    return run;
}

std::string formatjournal(const Journal& journal) {
    std::size_t size = 128 + escapedsize(journal.patch) + escapedsize(journal.markeraside);
    for (const JournalEntry& e : journal.entries)
        size += 9 + escapedsize(e.name) + escapedsize(e.aside) + escapedsize(e.source);
    std::string out;
    out.reserve(size);
    out += first;
    out += "\r\npatch ";
    escape(out, journal.patch);
    out += journal.direction == Direction::on ? "\r\nturning on" : "\r\nturning off";
    out += "\r\nphase ";
    out += phasename(journal.phase);
    out += "\r\nmarker ";
    out += journal.markernew ? "new" : journal.markeraside.empty() ? "stays" : "aside ";
    escape(out, journal.markeraside);
    out += "\r\n";
    for (const JournalEntry& e : journal.entries) {
        out += "name ";
        escape(out, e.name);
        out += '\t';
        escape(out, e.aside);
        if (!e.source.empty()) {
            out += '\t';
            escape(out, e.source);
        }
        out += "\r\n";
    }
    out += last;
    out += "\r\n";
    return out;
}

std::optional<Journal> parsejournal(std::string_view text) {
    Journal j;
    std::string_view line, rest;
    if (!takeline(text, line) || line != first) return std::nullopt;
    if (!takeline(text, line) || !field(line, "patch", rest)) return std::nullopt;
    std::optional<std::string> patch = unescape(rest);
    if (!patch || patch->empty()) return std::nullopt;
    j.patch = std::move(*patch);
    if (!takeline(text, line)) return std::nullopt;
    if (line == "turning on")
        j.direction = Direction::on;
    else if (line == "turning off")
        j.direction = Direction::off;
    else
        return std::nullopt;
    if (!takeline(text, line) || !field(line, "phase", rest)) return std::nullopt;
    if (rest == "preparing")
        j.phase = JournalPhase::preparing;
    else if (rest == "committing")
        j.phase = JournalPhase::committing;
    else if (rest == "dropping")
        j.phase = JournalPhase::dropping;
    else
        return std::nullopt;
    if (!takeline(text, line) || !field(line, "marker", rest)) return std::nullopt;
    if (rest == "new") {
        j.markernew = true;
    } else if (rest != "stays") {
        std::string_view aside;
        std::optional<std::string> marker;
        if (field(rest, "aside", aside)) marker = unescape(aside);
        if (!marker || marker->empty()) return std::nullopt;
        j.markeraside = std::move(*marker);
    }
    for (;;) {
        if (!takeline(text, line)) return std::nullopt;  // cut short: no "end"
        if (line == last) break;
        if (!field(line, "name", rest)) return std::nullopt;
        std::size_t tab = rest.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        std::string_view tail = rest.substr(tab + 1);
        std::size_t second = tail.find('\t');
        std::optional<std::string> name = unescape(rest.substr(0, tab)),
                                   aside = unescape(tail.substr(0, second)),
                                   source = second == std::string_view::npos
                                                ? std::optional<std::string>("")
                                                : unescape(tail.substr(second + 1));
        if (!name || !aside || !source || name->empty()) return std::nullopt;
        j.entries.push_back({std::move(*name), std::move(*aside), std::move(*source)});
    }
    if (!text.empty()) return std::nullopt;
    return j;
}

std::vector<std::string> journalsin(platform::Platform& platform, const std::string& targetfolder) {
    std::vector<std::string> paths;
    for (FolderSearch search(platform, targetfolder + ".*" + std::string(suffix),
                             platform::attr_anyfile);
         search.more(); search.next()) {
        const platform::FindEntry& e = search.entry();
        std::string_view name = e.name;
        if ((e.attributes & (platform::attr_directory | platform::attr_reparse)) ||
            name.size() <= suffix.size() + 1 || !name.starts_with('.') || !name.ends_with(suffix))
            continue;
        paths.push_back(targetfolder + e.name);
    }
    return paths;
}

}  // namespace vantelo::store
