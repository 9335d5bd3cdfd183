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

namespace vantelo::cli {

namespace {

using store::Outcome;

const Outcome shownon[] = {Outcome::created, Outcome::replaced, Outcome::critical,
                           Outcome::fails,   Outcome::climbs,   Outcome::passed};
const Outcome shownoff[] = {Outcome::deleted, Outcome::changed, Outcome::notthere,
                            Outcome::critical, Outcome::fails, Outcome::climbs};

// The target's spelling, where the disk spells its last part otherwise than the entry.
std::string otherspelling(const store::PlanRow& r) {
    std::string_view last = platform::lastpart(r.entry.name);
    return r.entry.realname.empty() || r.entry.realname == last ? "" : r.entry.realname;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

void printtext(const store::Plan& plan) {
    for (const store::PlanRow& r : plan.rows) {
        std::string line = store::outcomename(r.outcome);
        line.resize(10, ' ');
        line += r.entry.name;
        std::string details;
        if (!r.reason.empty()) details = r.reason;
        if (std::string t = otherspelling(r); !t.empty() && r.outcome != Outcome::fails)
            details = "target " + t;
        if (!r.alsoactive.empty())
            details += (details.empty() ? "" : "; ") + std::string("also in active ") +
                       joined(r.alsoactive);
        if (!details.empty()) line += "  (" + details + ")";
        printline(line);
    }
    std::string marker = "marker    " + std::string(store::markeroutcomename(plan.marker)) + " " +
                         std::string(platform::basename(plan.decision.marker));
    if (!plan.markerreason.empty()) marker += "  (" + plan.markerreason + ")";
    printline(marker);

    std::string summary = "summary: " + std::to_string(plan.rows.size()) + " names:";
    bool first = true;
    auto add = [&](Outcome o) {
        summary += (first ? " " : ", ") + std::string(store::outcomename(o)) + " " +
                   std::to_string(plan.counts[static_cast<int>(o)]);
        first = false;
    };
    if (plan.decision.direction == store::Direction::on)
        for (Outcome o : shownon) add(o);
    else
        for (Outcome o : shownoff) add(o);
    summary += "; marker " + std::string(store::markeroutcomename(plan.marker));
    printline(summary);
}

void printjsonplan(const store::Plan& plan) {
    const store::Decision& d = plan.decision;
    Json entries = Json::array();
    for (const store::PlanRow& r : plan.rows) {
        Json e{{"name", jsonname(r.entry.name)}, {"fate", store::outcomename(r.outcome)}};
        if (!r.entry.realname.empty()) e["target"] = jsonname(r.entry.realname);
        if (!r.reason.empty()) e["reason"] = r.reason;
        if (!r.alsoactive.empty()) {
            Json also = Json::array();
            for (const std::string& a : r.alsoactive) also.push_back(jsonname(a));
            e["also_active"] = also;
        }
        entries.push_back(std::move(e));
    }
    Json marker{{"path", jsonname(d.marker)},
                {"fate", store::markeroutcomename(plan.marker)}};
    if (!plan.markerreason.empty()) marker["reason"] = plan.markerreason;
    Json counts = Json::object();
    for (int i = 0; i < store::outcomecount; ++i)
        counts[store::outcomename(static_cast<Outcome>(i))] = plan.counts[i];
    printjson(Json{{"direction", d.direction == store::Direction::on ? "on" : "off"},
                   {"patch", jsonname(d.patchfolder)},
                   {"cautious", d.cautious},
                   {"mode", d.mode == store::Mode::listed ? "listed" : "wholefolder"},
                   {"entries", std::move(entries)},
                   {"marker", std::move(marker)},
                   {"counts", std::move(counts)},
                   {"would_fail", plan.wouldfail()}});
}

}  // namespace

CLI::App* declare(CLI::App& app, PlanWords& words) {
    CLI::App* verb =
        app.add_subcommand("plan", "what 'on' or 'off' would do to each name, changing nothing");
    verb->add_option_function<std::string>(
            "DIRECTION",
            [&words](const std::string& word) {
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
    if (!plan.decision.refusal.empty()) {
        // The switch would refuse it: an error, as there.
        std::fprintf(stderr, "%s\n", platform::errorboxtext(plan.decision.refusal).c_str());
        return exit_error;
    }
    if (words.json)
        printjsonplan(plan);
    else
        printtext(plan);
    // As the switch's own status: 1 where it would name failures or names left in place.
    bool left = plan.counts[static_cast<int>(Outcome::changed)] > 0;
    return plan.wouldfail() || left ? exit_failed : exit_ok;
}

}  // namespace vantelo::cli
