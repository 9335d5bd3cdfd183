/*
 * Turns the outcomes of a switch into English text: lists of names, questions, error messages and
 * progress. The functions build and return strings and keep no state between calls, so showing the
 * text is left to the caller. Long lists are cut at 20 entries, by summary() with one entry a line
 * and by namesline() on a single line. Reasons become text through words(), which failuresummary()
 * and journalfailedmessage() share, so a new wording there reaches both.
 */
#include "store/texts.h"

#include "platform/errortext.h"

namespace vantelo::store {

namespace {

// A heading and the first 20 lines, then how many more there are.
std::string summary(std::string text, const std::vector<std::string>& lines) {
    constexpr std::size_t shown = 20;
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i) text += "\n" + lines[i];
    // The rest is counted, not dropped silently: 23 lines give the heading, 20 lines and "... and
    // 3 more", while exactly 20 give no such ending. No lines at all leave the heading alone, so
    // callers check for an empty list first if they want no text.
    if (lines.size() > shown) text += "\n... and " + std::to_string(lines.size() - shown) + " more";
    return text;
}

}  // namespace

std::string namesline(const std::vector<std::string>& names) {
    constexpr std::size_t shown = 20;
    std::string out;
    // The comma goes before each name but the first, so nothing trails when the list ends. 22
    // names end in ", and 2 more"; an empty list gives an empty string.
    for (std::size_t i = 0; i < names.size() && i < shown; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > shown) out += ", and " + std::to_string(names.size() - shown) + " more";
    return out;
}

std::string skipmessage(const std::string& name) {
    return "Not processing file: " + name +
           " uncheck \"Do not overwrite critical RB files if you want this file processed. "
           "It may render your game unusable...";
}

std::string failuresummary(Direction direction, const std::vector<std::string>& names,
                           const std::vector<Reason>& reasons) {
    std::vector<std::string> lines;
    // Pairs the two lists by index, so `reasons` must be at least as long as `names`;
    // SwitchReport::fail() keeps them so by adding to both.
    for (std::size_t i = 0; i < names.size(); ++i)
        lines.push_back(names[i] + " (" + words(reasons[i]) + ")");
    return summary(direction == Direction::on ? "Some files could not be copied:"
                                              : "Some files could not be deleted:",
                   lines);
}

std::string changedsummary(const std::vector<std::string>& lines) {
    return summary("Some files were changed since the patch was turned on and were left in place:",
                   lines);
}

std::string missingsummary(const std::vector<std::string>& names) {
    return summary("Listed in patchfilelist.txt but missing from the patch folder:", names);
}

std::string notturnedon(const std::string& patchfolder) {
    return patchfolder + " is not turned on";
}

std::string notonquestion(const std::string& patchfolder) {
    return notturnedon(patchfolder) + ". " + notonrisk + ". Go on?";
}

std::string foldermissingmessage(const std::string& patchfolder, bool markerdeleted) {
    // The copies stay in either case; `markerdeleted` changes only what is said of the marker.
    return "Patch folder not found: " + patchfolder +
           ". Its copies could not be found without the folder and were left in place; " +
           (markerdeleted ? "only the marker was deleted." : "the marker could not be deleted.");
}

std::string journalfailedmessage(const std::string& journal, Reason reason, bool putback) {
    // `putback` tells whether the switch had already changed something that had to be undone, or
    // failed before touching anything.
    return "The switch's journal " + journal + " could not be written (" + words(reason) +
           (putback ? "): everything was put back as it was." : "): nothing was changed.");
}

std::string interruptedmessage(const std::string& patch) {
    return "Turn ON of " + patch +
           " was interrupted before it ended: some of its files may be in place and it has no "
           "marker. Turn " +
           patch + " on again, or off.";
}

std::string words(Reason reason) {
    // There is no default case, so that a compiler can warn when a new kind has no words here.
    // Kinds with fixed words return at once; `system` breaks out to the text built from its code
    // below.
    switch (reason.kind()) {
    case Reason::none: return "";
    case Reason::folder: return "not a file: folder";
    case Reason::link: return "not a file: link";
    case Reason::device: return "not a file: device";
    case Reason::notafile: return "not a file";
    case Reason::notamarker: return "not a marker: not one line";
    case Reason::readonly: return "read-only";
    case Reason::hidden: return "hidden";
    case Reason::systemfile: return "system file";
    case Reason::targetfolder: return "target folder missing";
    case Reason::readonlyvolume: return "read-only file system";
    case Reason::unspellable: return "name not allowed on Windows";
    case Reason::missing: return "missing from the patch";
    case Reason::nosuchfile: return "no such file";
    case Reason::accessdenied: return "access denied";
    case Reason::inuse: return "in use";
    case Reason::diskfull: return "disk full";
    case Reason::toolarge: return "too large";
    case Reason::unreadable: return "cannot be read";
    case Reason::system: break;
    }
    // Never a bare number: the system's words go with it.
    const std::string said = platform::systemerrortext(reason.code());
    // The number stays in front even when the system has no text for it: a code 1234 without one
    // reads "error 1234: unknown error".
    return "error " + std::to_string(reason.code()) + ": " +
           (said.empty() ? "unknown error" : said);
}

std::string errorboxtext(std::string text) {
    // Compares character codes: letters and digits lie above '.', so "in use" becomes "in use.",
    // while an ending '.', '!' or ')' is left as it is. The cast keeps bytes from 0x80 up, as in
    // UTF-8 text, from counting as negative where char is signed.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

std::string progresstext(Phase phase, std::size_t done, std::size_t total) {
    // The last branch takes whatever is not one of the first two, so a phase added later would
    // read "putting in place" until it gets its own.
    const char* step = phase == Phase::deciding    ? "deciding"
                       : phase == Phase::preparing ? "preparing"
                                                   : "putting in place";
    return std::string(step) + " " + std::to_string(done) + " of " + std::to_string(total) +
           (total == 1 ? " name" : " names");
}

std::string keptnewstext(const std::vector<std::string>& givenback,
                         const std::vector<KeptFile>& left) {
    std::string out;
    if (!givenback.empty()) {
        // Counts all the names although namesline() shows at most 20: 25 of them give "25 kept
        // files given back: " and a list ending in ", and 5 more".
        out = std::to_string(givenback.size()) +
              (givenback.size() == 1 ? " kept file given back: " : " kept files given back: ") +
              namesline(givenback);
    }
    if (!left.empty()) {
        std::vector<std::string> lines;
        for (const KeptFile& k : left) lines.push_back(k.name + " (kept as " + k.file + ")");
        // The line break is needed only between the two parts; with both lists empty the result is
        // empty, which means there is no news.
        if (!out.empty()) out += "\n";
        out += summary("Kept when the patch was turned on and not given back, as its name holds "
                       "another file or the patch no longer has it; each stays beside its name:",
                       lines);
    }
    return out;
}

}  // namespace vantelo::store
