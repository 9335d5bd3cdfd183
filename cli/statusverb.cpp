/*
 * Reports which patches are active and whether their files are intact. run settles cut-off
 * switches first, then gathers the patches, the interrupted ones and the kept files left over, and
 * hands all of it to one of two printers, for text or for JSON. Faults go to standard error after
 * the report, and the exit status is worked out last from the same data. Both printers and run use
 * markerfault or isintact on the same PatchStatus, so the report and the status agree on each
 * patch.
 */
#include "cli/statusverb.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/exitcodes.h"
#include "cli/options.h"
#include "cli/output.h"
#include "platform/errors.h"
#include "store/settle.h"
#include "store/status.h"
#include "store/texts.h"

namespace vantelo::cli {

namespace {

// With 25 changed names, 20 are shown and a line says that 5 more changed; with exactly 20 no such
// line appears. Changed and missing names are limited separately.
constexpr std::size_t listed = 20;  // names shown per patch and kind; JSON has them all

// A marker without a time gives "unknown" in text, while printjsonstatus writes null for it.
std::string turnedon(const store::PatchStatus& s) {
    return s.marker.when ? store::isotime(*s.marker.when) : "unknown";
}

// What is wrong with a marker, for standard error; "" when nothing is.
std::string markerfault(const store::PatchStatus& s) {
    // The read error is tested first, since what a marker holds can only be judged once it has
    // been read. The text serves twice: run prints it, and "marker_ok" in the JSON is true when it
    // is empty.
    if (!s.markerread.ok())
        return "cannot read " + s.patch.marker + ": " +
               platform::InOutError::text(s.markerread.code());
    if (!s.marker.oneline) return s.patch.marker + " is not one line";
    return "";
}

// Ends in the same words as the row of a patch that is not intact, so that one search for them in
// the text output finds both.
std::string interruptedline(const std::string& patch) {
    return patch +
           "  Turn ON was interrupted before it ended; no marker; turn it on again, or off  " +
           "NOT INTACT";
}

// ", keeps 2 files (1234 bytes)" of what its Turn ON replaced; "" for none.
std::string keptwords(const store::PatchStatus& s) {
    if (s.keptfiles == 0) return "";
    return "; keeps " + counted(s.keptfiles, "file") + " (" + std::to_string(s.keptbytes) +
           (s.keptbytes == 1 ? " byte)" : " bytes)");
}

// Writes a row for each patch with its details indented below, then the interrupted patches, the
// kept files left over, and the summary as the last line.
void printtext(const std::vector<store::PatchStatus>& all,
               const std::vector<std::string>& interrupted,
               const std::vector<store::KeptFile>& left, int columns) {
    // A person at a terminal reads each patch's line whole within its width; a pipe keeps
    // one line per patch.
    auto printline = [columns](std::string_view line) {
        // This lambda hides the function of the same name for the rest of printtext, so each line
        // written here is fitted to columns. The cli:: is needed: inside its own initializer, the
        // bare name would mean the lambda itself.
        for (const std::string& part : fitlines(line, columns)) cli::printline(part);
    };
    int intact = 0;
    for (const store::PatchStatus& s : all) {
        if (s.isintact()) ++intact;
        // The figures come straight from the status: names is the total, and changed and missing
        // are the sizes of the lists shown below, uncut by the limit of 20.
        printline(s.patch.marker + "  turned on " + turnedon(s) + "; folder " + s.patch.name +
                  (s.folderexists ? " present" : " missing") + "; " +
                  counted(static_cast<std::size_t>(s.names), "name") + ": " +
                  std::to_string(s.intact) + " intact, " + std::to_string(s.changed.size()) +
                  " changed, " + std::to_string(s.absent.size()) + " missing" + keptwords(s) +
                  (s.isintact() ? "" : "  NOT INTACT"));
        if (!s.patch.listed)
            printline("    marker   the window cannot list it (read-only, hidden or system)");
        if (!s.error.empty()) printline("    error    " + s.error);
        for (std::size_t i = 0; i < s.changed.size() && i < listed; ++i) {
            const store::ChangedName& c = s.changed[i];
            // The holder is the patch whose copy the file now matches; without one, only the name
            // is shown.
            printline("    changed  " + c.name +
                      (c.holder.empty() ? "" : "  (holds " + c.holder + "'s copy)"));
        }
        if (s.changed.size() > listed)
            printline("    ... and " + std::to_string(s.changed.size() - listed) + " more changed");
        for (std::size_t i = 0; i < s.absent.size() && i < listed; ++i)
            printline("    missing  " + s.absent[i]);
        if (s.absent.size() > listed)
            printline("    ... and " + std::to_string(s.absent.size() - listed) + " more missing");
    }
    for (const std::string& patch : interrupted) printline(interruptedline(patch));
    for (const store::KeptFile& k : left)
        printline("kept " + k.name + " as " + k.file + ": replaced when " + k.keeper +
                  " was turned on, and not given back");
    // intact counts a subset of all, so the subtraction cannot go below zero: 5 active with 3
    // intact leaves 2. Interrupted patches are counted apart, in neither figure, and are mentioned
    // only when there are some.
    printline("summary: " + std::to_string(all.size()) + " active, " + std::to_string(intact) +
              " intact, " + std::to_string(all.size() - intact) + " not intact" +
              (interrupted.empty() ? ""
                                   : ", " + std::to_string(interrupted.size()) + " interrupted"));
}

// Names are complete here, without the limit of the text report. Known absences are written as
// null ("holder", "turned_on"), but "error" is left out when there is none.
void printjsonstatus(const std::vector<store::PatchStatus>& all,
                     const std::vector<std::string>& interrupted,
                     const std::vector<store::Settled>& settled,
                     const std::vector<store::KeptFile>& left) {
    Json active = Json::array();
    // One interrupted patch is enough to make "all_intact" false. Settled switches do not touch
    // it, though run ends with exit_failed for them, so a script that cares about those must look
    // at "settled" or the exit status.
    bool allintact = interrupted.empty();
    for (const store::PatchStatus& s : all) {
        allintact = allintact && s.isintact();
        Json changed = Json::array(), absent = Json::array();
        for (const store::ChangedName& c : s.changed) {
            Json one{{"name", jsonname(c.name)}};
            // The key is present for each changed name; null means that no holder is known.
            one["holder"] = c.holder.empty() ? Json() : jsonname(c.holder);
            changed.push_back(std::move(one));
        }
        for (const std::string& m : s.absent) absent.push_back(jsonname(m));
        Json p{{"marker", jsonname(s.patch.marker)},
               {"patch", jsonname(s.patch.name)},
               {"turned_on", s.marker.when ? Json(store::isotime(*s.marker.when)) : Json()},
               {"marker_ok", markerfault(s).empty()},
               {"marker_listed", s.patch.listed},
               {"folder_exists", s.folderexists},
               {"names", s.names},
               {"intact", s.intact},
               {"changed", std::move(changed)},
               {"missing", std::move(absent)},
               {"kept_files", s.keptfiles},
               {"kept_bytes", s.keptbytes},
               {"is_intact", s.isintact()}};
        if (!s.error.empty()) p["error"] = s.error;
        active.push_back(std::move(p));
    }
    Json cut = Json::array();
    for (const std::string& patch : interrupted) cut.push_back(jsonname(patch));
    Json kept = Json::array();
    for (const store::KeptFile& k : left)
        kept.push_back(Json{
            {"name", jsonname(k.name)}, {"file", jsonname(k.file)}, {"patch", jsonname(k.keeper)}});
    printjson(Json{{"active", std::move(active)},
                   {"interrupted", std::move(cut)},
                   {"kept_left", std::move(kept)},
                   {"settled", settledjson(settled)},
                   {"all_intact", allintact}});
}

}  // namespace

// Takes no positional word. The options write into words during the parse, so words must outlive
// it.
CLI::App* declare(CLI::App& app, StatusWords& words) {
    CLI::App* verb = app.add_subcommand(
        "status", "the active patches of the current folder and whether their files are intact");
    addcautious(*verb, words.cautious);
    addjson(*verb, words.json);
    return verb;
}

// The order matters: settling may alter what the later readings find, so it must stay first. An
// exception from any of these calls leaves run and is turned into exit_error by main.
int run(platform::Platform& platform, const StatusWords& words) {
    // A switch cut off is settled first: what follows reads the folder as it then is.
    const std::vector<store::Settled> settled = store::settleheld(platform, "");
    // In JSON mode these messages would spoil the single document, which carries the same switches
    // under "settled" instead.
    if (!words.json)
        for (const store::Settled& s : settled) printline(store::settledmessage(s));
    std::vector<store::PatchStatus> all = store::patchstatus(platform, "", words.cautious);
    const std::vector<std::string> interrupted = store::interruptedpatches(platform, "");
    // No value means the list could not be read, while an empty vector means nothing is left over.
    // Both print as an empty list below; the message and exit_error further down tell them apart.
    const std::optional<std::vector<store::KeptFile>> left = store::leftfiles(platform, "");
    if (words.json)
        printjsonstatus(all, interrupted, settled, left.value_or(std::vector<store::KeptFile>{}));
    else
        printtext(all, interrupted, left.value_or(std::vector<store::KeptFile>{}),
                  platform.stdoutcolumns());
    std::fflush(stdout);

    // Bad markers and unreadable lists are errors of their own, after the report.
    bool errors = false;
    // At most one message for each patch: a marker fault comes before the patch's own error, which
    // is then seen only in the report.
    for (const store::PatchStatus& s : all) {
        std::string fault = markerfault(s);
        if (fault.empty() && !s.error.empty()) fault = store::errorboxtext(s.error);
        if (fault.empty()) continue;
        printerror("vantelo-cli: " + fault + "\n");
        errors = true;
    }
    if (!left) {
        printerror("vantelo-cli: cannot read " + store::keptpath("") + "\n");
        errors = true;
    }
    // Errors outrank everything else. A switch that had to be settled ends with exit_failed even
    // if each patch is intact now, so a script learns that something had been cut off.
    if (errors) return exit_error;
    if (!interrupted.empty() || !settled.empty()) return exit_failed;
    for (const store::PatchStatus& s : all)
        if (!s.isintact()) return exit_failed;
    return exit_ok;
}

}  // namespace vantelo::cli
