/*
 * Turns a switch's journal into text and back, and names the files that go with it. formatjournal
 * writes a fixed head (patch, direction, phase, marker), then name lines, keep lines and an end
 * line; parsejournal reads them in that same order and gives nothing as soon as a line does not
 * fit, so the two must be changed together. Names pass through escape and unescape, since tabs and
 * line ends divide the text. journalpath gives a journal its name, and journalsin searches for
 * names of that shape.
 */
#include "store/journal.h"

#include <atomic>
#include <chrono>
#include <random>

#include "platform/paths.h"
#include "store/listing.h"
#include "store/patchfolder.h"
#include "store/recordtext.h"

namespace vantelo::store {

namespace {

// The first line is compared whole, number included, so a text with another number there is
// refused.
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

// A "keep", "back" or "pass" line, whose entry must be one of the `entries` before it.
std::optional<JournalKeep> parsekeep(std::string_view line, std::size_t entries) {
    JournalKeep k;
    std::string_view rest;
    const bool pass = field(line, "pass", rest);
    if (!pass) {
        if (field(line, "keep", rest))
            k.kind = JournalKeep::keeps;
        else if (field(line, "back", rest))
            k.kind = JournalKeep::givesback;
        else
            return std::nullopt;
        const std::size_t tab = rest.find('\t');
        // A tab at 0 means no digits, which would otherwise pass as entry 0.
        if (tab == 0 || tab == std::string_view::npos) return std::nullopt;
        for (char c : rest.substr(0, tab)) {
            // Testing before each digit is added keeps a long number from overflowing: with 3
            // entries, "1234" stops at its third digit, when 12 is already above 3.
            if (c < '0' || c > '9' || k.entry > entries) return std::nullopt;
            k.entry = k.entry * 10 + static_cast<std::size_t>(c - '0');
        }
        if (k.entry >= entries) return std::nullopt;
        rest.remove_prefix(tab + 1);
        std::optional<std::string> text = takefield(rest);
        // A null data pointer in rest is taken to mean that the line is used up; a further field
        // makes it invalid.
        if (!text || rest.data() != nullptr) return std::nullopt;
        (k.kind == JournalKeep::keeps ? k.patch : k.file) = std::move(*text);
        if (k.kind == JournalKeep::givesback && k.file.empty()) return std::nullopt;
        return k;
    }
    k.kind = JournalKeep::passes;
    std::optional<std::string> file = takefield(rest), patch = takefield(rest),
                               drops = takefield(rest);
    if (!file || !patch || !drops || rest.data() != nullptr || patch->empty() || drops->empty())
        return std::nullopt;
    k.file = std::move(*file);
    k.patch = std::move(*patch);
    k.drops = std::move(*drops);
    return k;
}

}  // namespace

std::string journalpath(const std::string& patchfolder) {
    return targetfolder(patchfolder) + "." + std::string(platform::basename(patchfolder)) +
           std::string(suffix);
}

std::string asidename(std::string_view name, std::string_view run, std::size_t index) {
    // What comes before the last part is kept with its separator: "sub\sky.cfg" with run "k3" and
    // index 7 gives "sub\.vantelo-aside-k3-7".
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
    // The count changes the seed between calls in one process even where the device and the clock
    // repeat themselves.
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
    return formatjournal(journal, journal.entries.size(),
                         [&journal](std::size_t k) { return journal.entries[k]; });
}

std::string formatjournal(const Journal& journal, std::size_t count, const JournalEntries& entry) {
    // Sized first, so that a journal of many names is made once at its size.
    std::size_t size = 128 + escapedsize(journal.patch) + escapedsize(journal.markeraside);
    // entry is asked twice for each index, here for the sizes and below for the text, so the
    // reserved size fits only if both answers agree. The 9 covers "name " (5), two tabs (2) and
    // the line end (2).
    for (std::size_t k = 0; k < count; ++k) {
        const JournalEntry e = entry(k);
        size += 9 + escapedsize(e.name) + escapedsize(e.aside) + escapedsize(e.source);
    }
    for (const JournalKeep& k : journal.keeps)
        size += 32 + escapedsize(k.file) + escapedsize(k.patch) + escapedsize(k.drops);
    std::string out;
    out.reserve(size);
    out += first;
    out += "\r\npatch ";
    escape(out, journal.patch);
    out += journal.direction == Direction::on ? "\r\nturning on" : "\r\nturning off";
    out += "\r\nphase ";
    out += phasename(journal.phase);
    out += "\r\nmarker ";
    // markernew and markeraside must not both be set: the aside name is appended whichever word is
    // chosen here, and parsejournal accepts "new" only when it stands alone.
    out += journal.markernew ? "new" : journal.markeraside.empty() ? "stays" : "aside ";
    escape(out, journal.markeraside);
    out += "\r\n";
    for (std::size_t k = 0; k < count; ++k) {
        const JournalEntry e = entry(k);
        out += "name ";
        escape(out, e.name);
        out += '\t';
        escape(out, e.aside);
        // The third field is left out when empty; parsejournal reads a line without a second tab
        // as having an empty source.
        if (!e.source.empty()) {
            out += '\t';
            escape(out, e.source);
        }
        out += "\r\n";
    }
    for (const JournalKeep& k : journal.keeps) {
        switch (k.kind) {
        case JournalKeep::keeps:
            out += "keep " + std::to_string(k.entry) + '\t' + escape(k.patch);
            break;
        case JournalKeep::givesback:
            out += "back " + std::to_string(k.entry) + '\t' + escape(k.file);
            break;
        case JournalKeep::passes:
            out += "pass " + escape(k.file) + '\t' + escape(k.patch) + '\t' + escape(k.drops);
            break;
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
        // The word "aside" without a name, or an unknown word, ends here, so in a parsed journal
        // an empty markeraside means that no marker was moved aside.
        if (!marker || marker->empty()) return std::nullopt;
        j.markeraside = std::move(*marker);
    }
    for (;;) {
        if (!takeline(text, line)) return std::nullopt;  // cut short: no "end"
        if (line == last) break;
        // Nothing from parsekeep is not yet an error, as the line may be a name line. A broken
        // keep line is refused just below, because it does not begin with "name".
        if (std::optional<JournalKeep> keep = parsekeep(line, j.entries.size())) {
            j.keeps.push_back(std::move(*keep));
            continue;
        }
        // No name may follow a keep line: parsekeep checks entry numbers against the names read so
        // far, so these must be complete by then.
        if (!j.keeps.empty() || !field(line, "name", rest)) return std::nullopt;
        std::size_t tab = rest.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        std::string_view tail = rest.substr(tab + 1);
        std::size_t second = tail.find('\t');
        // With no second tab, substr takes the whole tail as the aside: "a.cfg", a tab and nothing
        // more gives an empty aside and an empty source.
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
        // The name is tested here whatever the search's own matching lets through: at least one
        // character must stand between the dot and the suffix, so 10 in all. The test minds case,
        // and folders and links are passed over.
        if ((e.attributes & (platform::attr_directory | platform::attr_reparse)) ||
            name.size() <= suffix.size() + 1 || !name.starts_with('.') || !name.ends_with(suffix))
            continue;
        paths.push_back(targetfolder + e.name);
    }
    return paths;
}

}  // namespace vantelo::store
