#include "store/keeping.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/paths.h"
#include "store/neighbours.h"
#include "store/patchnames.h"
#include "store/samecopy.h"
#include "store/texts.h"

namespace vantelo::store {

const KeepStep* Keeping::of(std::size_t entry) const {
    auto it = std::lower_bound(steps.begin(), steps.end(), entry,
                               [](const KeepStep& s, std::size_t e) { return s.entry < e; });
    return it != steps.end() && it->entry == entry ? &*it : nullptr;
}

namespace {

// The copy keeps its source's size and time: a re-switch of 20,000 names reads no bytes.
bool owncopy(platform::Platform& platform, const std::string& source, const std::string& target) {
    platform::FileFacts s, t;
    return platform.filefacts(source, s).ok() && platform.filefacts(target, t).ok() &&
           stillthecopy(platform, source, s, target, t, false);
}

}  // namespace

Keeping decidekeeping(platform::Platform& platform, const Decision& d) {
    Keeping out;
    if (!d.refusal.empty()) return out;
    std::optional<KeptRecord> record = readkept(platform, d.targetfolder);
    if (!record) {
        out.refusal = "The record of kept files " + keptpath(d.targetfolder) +
                      " cannot be read; nothing was switched";
        return out;
    }
    out.record = std::move(*record);
    const std::string own(platform::basename(d.patchfolder));
    if (d.direction == Direction::on) {
        std::optional<Neighbours> neighbours;
        std::set<std::string> replaced;  // a name the list gives twice is kept once
        for (std::size_t i = 0; i < d.entries.size(); ++i) {
            const DecidedName& e = d.entries[i];
            if (e.fate != Fate::replaces || e.replacesown ||
                !replaced.insert(namekey(platform, e.name)).second)
                continue;
            const std::string target = d.realtarget(e);
            // Its own copy, from the time it was turned on: Turn OFF deletes it, as ever.
            if (d.active && owncopy(platform, d.source(e), target)) continue;
            if (!neighbours) neighbours.emplace(platform, d.targetfolder, own, d.cautious);
            out.steps.push_back({JournalKeep::keeps, i, "", neighbours->holder(e.name, target),
                                 ""});
        }
        return out;
    }
    // The patch's own kept files by name, and those kept of its copies by others.
    std::map<std::string, const KeptFile*> mine, ofmine;
    for (const KeptFile& k : out.record.files) {
        if (k.left) continue;
        if (platform.compare(k.keeper, own) == 0)
            mine.emplace(namekey(platform, k.name), &k);
        else if (!k.owner.empty() && platform.compare(k.owner, own) == 0)
            ofmine.emplace(namekey(platform, k.name), &k);
    }
    if (mine.empty() && ofmine.empty()) return out;
    for (std::size_t i = 0; i < d.entries.size(); ++i) {
        const DecidedName& e = d.entries[i];
        if (e.fate != Fate::deletes && e.fate != Fate::absent && e.fate != Fate::changed) continue;
        const std::string key = namekey(platform, e.name);
        auto it = mine.find(key);
        const std::string file = it == mine.end() ? "" : it->second->file;
        if (e.fate != Fate::changed) {
            if (!file.empty()) out.steps.push_back({JournalKeep::givesback, i, file, "", ""});
        } else if (auto other = ofmine.find(key); other != ofmine.end()) {
            // What this patch kept takes the place of its copy in the keeping of the patch
            // that replaced it; where it kept nothing (the name was new to it), the name is
            // new to that patch too.
            out.steps.push_back({JournalKeep::passes, i, file, other->second->keeper,
                                 other->second->file});
            ofmine.erase(other);
        }
        if (it != mine.end()) mine.erase(it);  // a name the list gives twice is given back once
    }
    return out;
}

std::string replacedmessage(const Keeping& keeping, const Decision& d,
                            const std::vector<std::string>& failed) {
    std::map<std::string, std::vector<std::string>> bypatch;
    for (const KeepStep& s : keeping.steps) {
        if (s.kind != JournalKeep::keeps || s.patch.empty()) continue;
        const std::string& name = d.entries[s.entry].name;
        if (std::find(failed.begin(), failed.end(), name) != failed.end()) continue;
        bypatch[s.patch].push_back(name);
    }
    std::string out;
    for (const auto& [patch, names] : bypatch) {
        std::string line = namesline(names);
        line += " of active " + patch + " replaced; " +
                (names.size() == 1 ? "it comes" : "they come") +
                " back when this patch is turned off";
        out += (out.empty() ? "" : "\n") + line;
    }
    return out;
}

}  // namespace vantelo::store
