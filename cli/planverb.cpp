/*
 * Tells what turning a patch on or off would do to each name. Parsing fills PlanWords; run has
 * store::makeplan decide, stops at a refusal, asks settlefolder about switches cut off in the
 * target folder, and prints the result as lines or as one JSON document. Both printers read the
 * same Plan, so a new fate or kind of kept file has to be taught to each of them. The exit status
 * comes from the plan alone, whichever printer ran.
 */
#include "cli/planverb.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/exitcodes.h"
#include "cli/options.h"
#include "cli/output.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "store/plan.h"
#include "store/settle.h"
#include "store/texts.h"

namespace vantelo::cli {

namespace {

using store::Fate;

// The fates each direction's summary counts, in its order; JSON counts every told fate.
const Fate shownon[] = {Fate::new_,  Fate::replaces, Fate::critical,
                        Fate::fails, Fate::climbs,   Fate::folder};
// A fate missing from this list still shows in its own row, but not in the summary, so the counts
// there need not add up to the number of names.
const Fate shownoff[] = {Fate::deletes,  Fate::changed, Fate::absent,
                         Fate::critical, Fate::fails,   Fate::climbs};
// Both directions use this one list, so the JSON "counts" object has the same keys for on and off.
const Fate toldfates[] = {Fate::new_,   Fate::replaces, Fate::critical, Fate::fails,  Fate::climbs,
                          Fate::folder, Fate::deletes,  Fate::absent,   Fate::changed};

// The target's spelling, where the disk spells its last part otherwise than the entry.
std::string otherspelling(const store::PlanRow& r) {
    // For an entry "multi/A.act" that the disk spells "a.act", this gives "a.act". An empty
    // realname, or one equal to the last part, gives "", which printtext takes as nothing to tell.
    std::string_view last = platform::lastpart(r.entry.name);
    return r.entry.realname.empty() || r.entry.realname == last ? "" : r.entry.realname;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + linename(n);
    return out;
}

// What becomes of the name's kept file, after the name: ", kept", ", kept file back",
// ", kept file to P".
std::string keptwords(const store::PlanRow& r) {
    // A row without a keep adds nothing to its line.
    if (!r.keep) return "";
    switch (r.keep->kind) {
    case store::JournalKeep::keeps: return ", kept";
    case store::JournalKeep::givesback: return ", kept file back";
    case store::JournalKeep::passes:
        // With no file to pass on there is nothing to say; printjsonplan leaves out "kept_to" in
        // the same case.
        return r.keep->file.empty() ? "" : ", kept file to " + linename(r.keep->patch);
    }
    return "";
}

// The first word of each row fills ten columns, so that the names line up; "marker", "asks" and
// run's "settles" are padded by hand to the same ten. Change the width in one place and the others
// must follow.
void printtext(const store::Plan& plan) {
    for (const store::PlanRow& r : plan.rows) {
        std::string line = store::fatename(r.entry.fate);
        line.resize(10, ' ');
        line += linename(r.entry.name) + keptwords(r);
        std::string details = store::words(r.entry.reason);
        // A differing spelling takes the place of the reason, except in a row told as failing,
        // where the reason matters more and is kept.
        if (std::string t = otherspelling(r);
            !t.empty() && store::told(r.entry.fate) != Fate::fails)
            details = "target " + linename(t);
        // Joined to what stands before it, this can give "(target a.act; also in active P, Q)";
        // alone it has no leading semicolon.
        if (!r.alsoactive.empty())
            details += (details.empty() ? "" : "; ") + std::string("also in active ") +
                       joined(r.alsoactive);
        if (!details.empty()) line += "  (" + details + ")";
        printline(line);
    }
    const store::Decision& d = plan.decision;
    std::string marker = "marker    " + std::string(store::markerfatename(d.markerfate)) + " " +
                         linename(platform::basename(d.marker));
    if (!d.markerreason.empty()) marker += "  (" + store::words(d.markerreason) + ")";
    printline(marker);
    // This line appears only when the decision would ask before going on, to warn a script that
    // would run off without --force.
    if (d.asksfirst())
        printline("asks      " + store::notturnedon(d.patchfolder) +
                  ": off asks first, and vantelo-cli off goes on only with --force");

    std::string summary = "summary: " + counted(plan.rows.size(), "name") + ":";
    bool first = true;
    // first makes the opening count follow the colon with a blank and each later one with a comma.
    // plan.count is asked for each fate in the list, so zeros are printed too and the summary
    // keeps its shape for a given direction.
    auto add = [&](Fate f) {
        summary += (first ? " " : ", ") + std::string(store::fatename(f)) + " " +
                   std::to_string(plan.count(f));
        first = false;
    };
    if (d.direction == store::Direction::on)
        for (Fate f : shownon) add(f);
    else
        for (Fate f : shownoff) add(f);
    summary += "; marker " + std::string(store::markerfatename(d.markerfate));
    printline(summary);
}

// Optional keys are left out rather than set to null, so a reader must test for "target",
// "reason", "also_active" and the kept-file keys before using them.
void printjsonplan(const store::Plan& plan, const std::vector<store::Settled>& settles) {
    const store::Decision& d = plan.decision;
    Json entries = Json::array();
    for (const store::PlanRow& r : plan.rows) {
        Json e{{"name", jsonname(r.entry.name)}, {"fate", store::fatename(r.entry.fate)}};
        // Unlike the text row, "target" is written whenever the disk's spelling is known, even if
        // it equals the name's last part.
        if (!r.entry.realname.empty()) e["target"] = jsonname(r.entry.realname);
        if (!r.entry.reason.empty()) e["reason"] = store::words(r.entry.reason);
        if (r.keep) {
            // A row has at most one of "kept", "gives_back" and "kept_to"; the first is a plain
            // true, the other two carry a name.
            switch (r.keep->kind) {
            case store::JournalKeep::keeps: e["kept"] = true; break;
            case store::JournalKeep::givesback: e["gives_back"] = jsonname(r.keep->file); break;
            case store::JournalKeep::passes:
                if (!r.keep->file.empty()) e["kept_to"] = jsonname(r.keep->patch);
                break;
            }
        }
        if (!r.alsoactive.empty()) {
            Json also = Json::array();
            for (const std::string& a : r.alsoactive) also.push_back(jsonname(a));
            e["also_active"] = also;
        }
        entries.push_back(std::move(e));
    }
    Json marker{{"path", jsonname(d.marker)}, {"fate", store::markerfatename(d.markerfate)}};
    if (!d.markerreason.empty()) marker["reason"] = store::words(d.markerreason);
    Json counts = Json::object();
    for (Fate f : toldfates) counts[store::fatename(f)] = plan.count(f);
    // Everything that is moved here has been filled above and is not read again; wouldfail is
    // asked of the plan itself.
    printjson(Json{{"direction", d.direction == store::Direction::on ? "on" : "off"},
                   {"patch", jsonname(d.patchfolder)},
                   {"cautious", d.cautious},
                   {"mode", d.mode == store::Mode::listed ? "listed" : "wholefolder"},
                   {"turned_on", d.active},
                   {"entries", std::move(entries)},
                   {"marker", std::move(marker)},
                   {"counts", std::move(counts)},
                   {"settles", settledjson(settles)},
                   {"would_fail", plan.wouldfail()}});
}

}  // namespace

// Positionals are filled in the order they are declared, so DIRECTION must come before the folder
// that addfolder adds. The references to words are written during the parse, so words must still
// be alive then.
CLI::App* declare(CLI::App& app, PlanWords& words) {
    CLI::App* verb =
        app.add_subcommand("plan", "what 'on' or 'off' would do to each name, changing nothing");
    verb->add_option_function<std::string>(
            "DIRECTION",
            [&words](const std::string& word) {
                // IsMember is checked before this callback runs, so a word other than "off" can
                // only be "on" here.
                words.direction = word == "off" ? store::Direction::off : store::Direction::on;
            },
            "on or off")
        ->required()
        ->check(CLI::IsMember({"on", "off"}));
    addfolder(*verb, words.folder);
    addcautious(*verb, words.cautious);
    addjson(*verb, words.json);
    return verb;
}

int run(platform::Platform& platform, const PlanWords& words) {
    store::Plan plan = store::makeplan(platform, words.folder, words.direction, words.cautious);
    // The decision's refusal is looked at before the keeping's, and only the first one found is
    // printed. Returning here keeps a refused plan off standard output, in JSON mode too.
    for (const std::string& refusal : {plan.decision.refusal, plan.keeping.refusal})
        if (!refusal.empty()) {
            // The switch would refuse it: an error, as there.
            printerror(store::errorboxtext(refusal) + "\n");
            return exit_error;
        }
    // A switch cut off in that folder is settled before the switch decides: told first.
    const std::vector<store::Settled> settles =
        store::settlefolder(platform, plan.decision.targetfolder, false);
    if (words.json) {
        printjsonplan(plan, settles);
    } else {
        // These lines come only in text mode; the JSON document carries the same switches under
        // "settles", so its output stays a single document.
        for (const store::Settled& s : settles) printline("settles   " + store::settleplanline(s));
        printtext(plan);
    }
    // As the switch's own status: 1 where it would name failures or names left in place.
    bool left = plan.count(Fate::changed) > 0;
    // Cut-off switches listed under settles do not raise the status; only failures and changed
    // names do.
    return plan.wouldfail() || left ? exit_failed : exit_ok;
}

}  // namespace vantelo::cli
