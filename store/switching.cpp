#include "store/switching.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/paths.h"
#include "store/journal.h"
#include "store/keeping.h"
#include "store/kept.h"
#include "store/listing.h"
#include "store/marker.h"
#include "store/patchfolder.h"
#include "store/patchnames.h"
#include "store/samecopy.h"
#include "store/settle.h"
#include "store/spread.h"
#include "store/texts.h"

namespace vantelo::store {

namespace {

using platform::Platform;
using platform::Status;

// What became of one name that the switch changes, filled in by the thread that prepared it.
struct Outcome {
    std::size_t entry = 0;  // its index in the decision
    // On: the prepared copy's name in its target's folder, until it is put in place (the
    // name alone: a patch of 200,000 names does not hold 200,000 paths).
    std::string temp;
    bool aside = false;  // the file that had the name is moved aside
    bool failed = false;
    Reason reason;
    bool changed = false;    // off: no longer the patch's copy, so left in place
    bool kept = false;       // the earlier file stays under its aside name (written meanwhile)
    bool givenback = false;  // off: the file kept at Turn ON took the name again
    bool inplace = false;    // off: left under its name, to be deleted where it stands
};

std::string changedline(const DecidedName& e) {
    return e.holder.empty() ? e.name : e.name + " (also in active " + e.holder + ")";
}

// The name relative to the target folder, its last part as the disk spells it.
std::string realname(const DecidedName& e) {
    if (e.realname.empty()) return e.name;
    return e.name.substr(0, e.name.size() - platform::lastpart(e.name).size()) + e.realname;
}

class Switch {
public:
    Switch(Platform& platform, const Decision& decision, const Keeping& keeping,
           const SwitchOptions& options, SwitchReport& report, const MessageSink& show)
        : platform_(platform),
          d_(decision),
          keeping_(keeping),
          options_(options),
          report_(report),
          show_(show),
          on_(decision.direction == Direction::on),
          journalfile_(journalpath(decision.patchfolder)) {}

    // A switch ended by an error keeps no prepared copy: the next run settles the rest.
    ~Switch() {
        for (std::size_t k = 0; k < outcomes_.size(); ++k)
            if (!outcomes_[k].temp.empty()) platform_.dropcopy(temporarypath(k));
    }
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;

    // The lines of the changed summary, once run() is done.
    const std::vector<std::string>& left() const { return left_; }
    // What became of kept files, in words, once run() is done; "" for nothing to tell.
    const std::string& keptnews() const { return keptnews_; }

    // Prepares, commits and drops; stopped before its commit, puts everything back.
    void run() {
        plan();
        record(JournalPhase::preparing);
        prepare();
        if (stopping()) {
            undo();
            report_.stopped = true;
            return;
        }
        record(JournalPhase::committing);
        commit();
        marker();
        // Past this, a cut-off switch is finished, not undone: the marker says it is done.
        Status written = writejournal(JournalPhase::dropping);
        drop(written.ok());
        tell();
        if (markerfail_) report_.fail(markername(d_.patchfolder), *markerfail_);
        if (!written.ok())
            report_.fail(std::string(platform::lastpart(journalfile_)), Reason::of(written));
    }

private:
    std::string path(const std::string& relative) const { return d_.targetfolder + relative; }
    // The prepared copy of entry k: in the folder of its name.
    std::string temporarypath(std::size_t k) const {
        const std::string& name = journal_.entries[k].name;
        return path(name.substr(0, name.size() - platform::lastpart(name).size()) +
                    outcomes_[k].temp);
    }
    bool stopping() const { return options_.stop && options_.stop->load(); }
    void progress(Phase phase, std::size_t done, std::size_t total) const {
        if (options_.progress) options_.progress(phase, done, total);
    }

    // The names that change, each with its journal entry. Of names the target folder
    // takes for one, on, only the last copy is made: it is what the name would end with.
    void plan() {
        const std::string run = freshrun();
        journal_.patch = std::string(platform::basename(d_.patchfolder));
        journal_.direction = d_.direction;
        // Of each name, the first entry (whose fate says whether a file was there) and the
        // last (whose copy is made).
        std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> seen;
        if (on_)
            for (std::size_t i = 0; i < d_.entries.size(); ++i)
                if (copies(d_.entries[i].fate)) {
                    auto [it, first] =
                        seen.try_emplace(namekey(platform_, d_.entries[i].name), i, i);
                    if (!first) it->second.second = i;
                }
        for (std::size_t i = 0; i < d_.entries.size(); ++i) {
            const DecidedName& e = d_.entries[i];
            if (!changestarget(e.fate)) continue;
            std::size_t first = i;
            if (on_) {
                const auto [earliest, latest] = seen.at(namekey(platform_, e.name));
                if (latest != i) continue;
                first = earliest;
            }
            const std::string name = realname(e);
            const bool aside = !on_ || d_.entries[first].fate == Fate::replaces;
            const KeepStep* step = keeping_.of(first);
            const std::size_t k = outcomes_.size();
            std::string asidefile;
            if (aside)
                asidefile = step && step->kind == JournalKeep::keeps ? keptname(name, run, k)
                                                                     : asidename(name, run, k);
            journal_.entries.push_back({name, std::move(asidefile), name == e.name ? "" : e.name});
            outcomes_.push_back({});
            outcomes_.back().entry = i;
            if (step) keep(*step, k);
        }
        // Off: a name gone since Turn ON gets its kept file back too; a changed one passes
        // its kept file on.
        if (!on_)
            for (const KeepStep& step : keeping_.steps) {
                const DecidedName& e = d_.entries[step.entry];
                if (step.kind == JournalKeep::passes) {
                    journal_.keeps.push_back({step.kind, 0, step.file, step.patch, step.drops});
                } else if (e.fate == Fate::absent) {
                    journal_.entries.push_back({realname(e), "", ""});
                    outcomes_.push_back({});
                    outcomes_.back().entry = step.entry;
                    keep(step, outcomes_.size() - 1);
                }
            }
        const bool markerthere = on_ ? d_.markerfate == MarkerFate::rewrites
                                     : d_.markerfate == MarkerFate::deletes;
        if (markerthere) journal_.markeraside = asidename(markername(d_.patchfolder), run, 0) + "m";
        journal_.markernew = on_ && d_.markerfate == MarkerFate::writes;
    }

    void keep(const KeepStep& step, std::size_t k) {
        if (step.kind != JournalKeep::passes)
            journal_.keeps.push_back({step.kind, k, step.file, step.patch, ""});
    }

    Status writejournal(JournalPhase phase) {
        journal_.phase = phase;
        return platform_.writedurable(journalfile_, formatjournal(journal_));
    }

    // The journal on the disk before what it tells begins; one that cannot be written stops
    // the switch there (before its first name, or with everything put back).
    void record(JournalPhase phase) {
        Status written = writejournal(phase);
        if (written.ok()) return;
        const std::string name(platform::lastpart(journalfile_));
        show_(journalfailedmessage(name, Reason::of(written), phase != JournalPhase::preparing));
        if (phase != JournalPhase::preparing) undo();
        (void)platform_.deletefile(journalfile_);
        throw platform::InOutError(written.code(), name + ": " + words(Reason::of(written)));
    }

    void prepare() {
        for (const DecidedName& e : d_.entries)
            if (e.fate == Fate::critical) show_(skipmessage(e.name));
        const std::size_t total = outcomes_.size();
        progress(Phase::preparing, 0, total);
        // A first few names alone tell what the rest costs: small files are made as fast as
        // the folder takes new names, which one thread does best (more only wait on the
        // folder); large ones are copied side by side.
        if (total == 0) return;
        const std::size_t probe = std::clamp<std::size_t>(total / 2, 1, 16);
        const auto start = std::chrono::steady_clock::now();
        const std::size_t probed = spread(
            probe, 1, [this](std::size_t k) { prepareone(k); }, [this] { return stopping(); },
            [this, total](std::size_t done) { progress(Phase::preparing, done, total); });
        if (probed < probe || probe == total) return;  // stopped, or nothing left
        const auto each = (std::chrono::steady_clock::now() - start) / probe;
        const unsigned threads = each > std::chrono::milliseconds(2) ? platform_.parallelism() : 1;
        spread(
            total - probe, threads, [this, probe](std::size_t k) { prepareone(probe + k); },
            [this] { return stopping(); },
            [this, total, probe](std::size_t done) {
                progress(Phase::preparing, probe + done, total);
            });
    }

    void prepareone(std::size_t k) {
        Outcome& o = outcomes_[k];
        const DecidedName& e = d_.entries[o.entry];
        const std::string target = path(journal_.entries[k].name);
        const std::string aside =
            journal_.entries[k].aside.empty() ? std::string() : path(journal_.entries[k].aside);
        if (on_) {
            std::string temporary;
            Status copied = platform_.preparecopy(d_.source(e), target, temporary);
            o.temp = platform::lastpart(temporary);
            if (!copied.ok()) {
                if (platform_.fileexists(d_.source(e))) failwith(o, copied);
                return;
            }
            if (aside.empty()) return;
            // Gone since the decision: the copy takes the free name.
            Status moved = platform_.movefile(target, aside, false);
            if (moved.ok())
                o.aside = true;
            else if (platform_.fileexists(target)) {
                platform_.dropcopy(temporary);
                o.temp.clear();
                failwith(o, moved);
            }
            return;
        }
        // Off: moved aside before it is looked at, so that a file the game writes by that
        // name meanwhile is a new one, which stays.
        if (aside.empty()) return;  // gone already: only its kept file comes back
        // Where the system holds a file against every other open while it is looked at and
        // deleted, the name needs no move aside, and keeps it until the drop: a cut-off
        // before then has nothing of it to put back. A kept file coming back needs the name
        // free at the commit.
        if (platform_.holdsfiles() && !keeping_.of(o.entry)) {
            o.inplace = true;
            return;
        }
        if (Status moved = platform_.movefile(target, aside, false); !moved.ok()) {
            if (platform_.fileexists(target)) failwith(o, moved);
            return;
        }
        o.aside = true;
        (void)stillgoes(o, e, target, aside);
    }

    // Off: a name moved aside that is no longer the patch's copy goes back (kept under its
    // aside name where the name was written meanwhile); true where it still goes.
    bool stillgoes(Outcome& o, const DecidedName& e, const std::string& target,
                   const std::string& aside) {
        if (stillfordeletion(e, aside)) return true;
        o.changed = true;
        if (platform_.movefile(aside, target, false).ok())
            o.aside = false;
        else
            o.kept = true;
        return false;
    }

    // Off: the file moved aside is still the patch's copy the decision saw.
    bool stillfordeletion(const DecidedName& e, const std::string& aside) {
        platform::FileFacts now, source;
        if (!platform_.filefacts(aside, now).ok()) return true;  // nothing to lose
        if (now.kind == platform::FileKind::file && now.size == e.size &&
            now.writetime == e.writetime)
            return true;
        const std::string sourcepath = d_.source(e);
        return platform_.filefacts(sourcepath, source).ok() &&
               stillthecopy(platform_, sourcepath, source, aside, now, true);
    }

    // Off: a name left where it stands goes, unless it changed since the decision; true where
    // that is done (`inplace` stays: it is looked for once more), or the name is gone, or
    // failed (held open elsewhere: "in use"); false where it changed, and is moved aside now
    // to take the way of the others, as only its bytes tell whether it is still the copy.
    bool dropinplace(Outcome& o, std::size_t k) {
        const DecidedName& e = d_.entries[o.entry];
        const std::string target = path(journal_.entries[k].name);
        bool same = false;
        const Status deleted = platform_.deleteunchanged(target, e.size, e.writetime, same);
        if (deleted.ok() && same) return true;
        o.inplace = false;
        if (!deleted.ok()) {
            if (deleted.code() != platform::error_file_not_found || platform_.fileexists(target))
                failwith(o, deleted);
            return true;
        }
        if (Status moved = platform_.movefile(target, path(journal_.entries[k].aside), false);
            !moved.ok()) {
            if (platform_.fileexists(target)) failwith(o, moved);
            return true;
        }
        o.aside = true;
        return false;
    }

    // Off: the names deleted where they stood, looked for once more in one listing of each
    // folder, not one look each: Wine says done before its file system is asked, and keeps
    // a name that a folder taking no writes will not give up. One still there with the size
    // and time the decision saw is not deleted; another is a new file, which stays.
    void lookagain(std::vector<std::size_t>& gone) {
        const auto folder = [this](std::size_t k) {
            const std::string& name = journal_.entries[k].name;
            return std::string_view(name).substr(0, name.size() - platform::lastpart(name).size());
        };
        std::stable_sort(gone.begin(), gone.end(),
                         [&](std::size_t a, std::size_t b) { return folder(a) < folder(b); });
        const std::hash<std::string_view> hash;
        for (std::size_t i = 0; i < gone.size();) {
            const std::string_view at = folder(gone[i]);
            std::vector<std::size_t> listed;
            for (FolderSearch search(platform_, path(std::string(at)) + "*",
                                     platform::attr_anyfile);
                 search.more(); search.next())
                listed.push_back(hash(search.entry().name));
            std::sort(listed.begin(), listed.end());
            for (; i < gone.size() && folder(gone[i]) == at; ++i) {
                Outcome& o = outcomes_[gone[i]];
                const std::string& name = journal_.entries[gone[i]].name;
                if (!std::binary_search(listed.begin(), listed.end(),
                                        hash(platform::lastpart(name))))
                    continue;
                const DecidedName& e = d_.entries[o.entry];
                platform::FileFacts now;
                if (platform_.filefacts(path(name), now).ok() &&
                    now.kind == platform::FileKind::file && now.size == e.size &&
                    now.writetime == e.writetime)
                    failwith(o, platform::error_access_denied);
            }
        }
    }

    static void failwith(Outcome& o, Status status) {
        o.failed = true;
        o.reason = Reason::of(status);
    }

    // On: each prepared copy takes its name. A name written since it was moved aside (the
    // game saved meanwhile) keeps what was written, and the copy fails. Off: each kept file
    // takes its name back, where the name is free.
    void commit() {
        const std::size_t total = outcomes_.size();
        progress(Phase::committing, 0, total);
        if (!on_) {
            std::size_t done = 0;
            for (const JournalKeep& step : journal_.keeps) {
                if (step.kind != JournalKeep::givesback) continue;
                Outcome& o = outcomes_[step.entry];
                const JournalEntry& e = journal_.entries[step.entry];
                if ((e.aside.empty() || (o.aside && !o.changed)) &&
                    platform_.movefile(path(step.file), path(e.name), false).ok()) {
                    o.givenback = true;
                    (void)platform_.hidefile(path(e.name), false);
                }
                progress(Phase::committing, ++done, total);
            }
            progress(Phase::committing, total, total);
            return;
        }
        for (std::size_t k = 0; k < total; ++k) {
            Outcome& o = outcomes_[k];
            if (on_ && !o.temp.empty()) {
                const std::string target = path(journal_.entries[k].name);
                const std::string temp = temporarypath(k);
                if (Status placed = platform_.placecopy(temp, target); !placed.ok()) {
                    platform_.dropcopy(temp);
                    failwith(o, placed);
                    if (o.aside) putback(o, k);
                }
                o.temp.clear();
            }
            progress(Phase::committing, k + 1, total);
        }
    }

    void putback(Outcome& o, std::size_t k) {
        if (platform_
                .movefile(path(journal_.entries[k].aside), path(journal_.entries[k].name), false)
                .ok())
            o.aside = false;
        else
            o.kept = true;
    }

    // On, the marker written (the one there moved aside first); a marker that cannot be
    // written puts everything back and raises its error. Off, the marker moved aside.
    void marker() {
        const std::string name = markername(d_.patchfolder);
        const std::string aside = journal_.markeraside.empty() ? "" : path(journal_.markeraside);
        if (on_) {
            try {
                if (!aside.empty()) {
                    if (Status moved = platform_.movefile(d_.marker, aside, false); !moved.ok())
                        throw platform::InOutError(moved.code());
                }
                markactive(platform_, d_.marker);
            } catch (const platform::InOutError& error) {
                const Reason why = d_.markerfate == MarkerFate::fails ? d_.markerreason
                                                                      : Reason::of(error.code());
                show_(failuresummary(d_.direction, {name}, {why}));
                undo();
                throw;
            }
            return;
        }
        if (d_.markerfate == MarkerFate::fails) markerfail_ = d_.markerreason;
        if (aside.empty()) return;
        if (Status moved = platform_.movefile(d_.marker, aside, false);
            !moved.ok() && platform_.fileexists(d_.marker))
            markerfail_ = Reason::of(moved);
    }

    // The record of kept files brought up to date; then what was moved aside and is not
    // kept goes, and then the journal. Where the journal or the record could not be written,
    // the journal stays, so that the next run finishes what is left.
    void drop(bool journalwritten) {
        std::vector<bool> keptaside(outcomes_.size());
        for (const JournalKeep& step : journal_.keeps)
            if (step.kind == JournalKeep::keeps) keptaside[step.entry] = true;
        KeptRecord record = keeping_.record;
        std::vector<std::string> drops;
        const std::vector<KeptFile> left =
            applykept(platform_, record, journal_, d_.targetfolder, drops);
        bool recorded = true;
        if (formatkept(record) != formatkept(keeping_.record)) {
            if (Status written = writekept(platform_, d_.targetfolder, record); !written.ok()) {
                report_.fail(std::string(platform::lastpart(keptpath(d_.targetfolder))),
                             Reason::of(written));
                recorded = false;
            }
        }
        news(left);
        // Hidden while kept; the user's to see once left.
        for (std::size_t k = 0; k < outcomes_.size(); ++k)
            if (keptaside[k] && outcomes_[k].aside)
                (void)platform_.hidefile(path(journal_.entries[k].aside), true);
        for (const KeptFile& k : left) (void)platform_.hidefile(path(k.file), false);
        std::vector<std::size_t> gone;  // deleted where they stood
        for (std::size_t k = 0; k < outcomes_.size(); ++k) {
            Outcome& o = outcomes_[k];
            if (o.inplace && dropinplace(o, k)) {
                if (o.inplace) gone.push_back(k);
                continue;
            }
            if (!o.aside || o.kept || keptaside[k]) continue;
            const std::string aside = path(journal_.entries[k].aside);
            // Looked at once more: a program that opened the name before it was moved aside
            // may have written it since.
            if (!on_ && !stillgoes(o, d_.entries[o.entry], path(journal_.entries[k].name), aside))
                continue;
            if (Status deleted = platform_.deletefile(aside);
                !deleted.ok() && platform_.fileexists(aside) && !on_)
                failwith(o, deleted);
        }
        if (!gone.empty()) lookagain(gone);
        if (!journal_.markeraside.empty() && platform_.fileexists(path(journal_.markeraside)))
            (void)platform_.deletefile(path(journal_.markeraside));
        if (!recorded || !journalwritten) return;
        for (const std::string& file : drops)
            if (platform_.fileexists(path(file))) (void)platform_.deletefile(path(file));
        (void)platform_.deletefile(journalfile_);
    }

    // Off: the names whose kept files came back, in one line, and where each kept file
    // that could not come back is.
    void news(const std::vector<KeptFile>& left) {
        std::vector<std::string> back;
        for (const Outcome& o : outcomes_)
            if (o.givenback) back.push_back(d_.entries[o.entry].name);
        keptnews_ = keptnewstext(back, left);
    }

    // Everything back as before the switch: the prepared copies go, then the journal
    // settles the rest from the disk, as a later run would.
    void undo() {
        for (std::size_t k = 0; k < outcomes_.size(); ++k) {
            if (!outcomes_[k].temp.empty()) platform_.dropcopy(temporarypath(k));
            outcomes_[k].temp.clear();
        }
        journal_.phase = JournalPhase::committing;
        (void)settle(platform_, d_.targetfolder, journal_, journalfile_, true);
    }

    // The names' fates in the decision's order.
    void tell() {
        constexpr std::size_t none = static_cast<std::size_t>(-1);
        std::vector<std::size_t> byentry(d_.entries.size(), none);
        for (std::size_t k = 0; k < outcomes_.size(); ++k) byentry[outcomes_[k].entry] = k;
        for (std::size_t i = 0; i < d_.entries.size(); ++i) {
            const DecidedName& e = d_.entries[i];
            if (const std::size_t k = byentry[i]; k != none) {
                const Outcome& o = outcomes_[k];
                if (o.failed) report_.fail(e.name, o.reason);
                if (o.changed) {
                    report_.changed.push_back(e.name);
                    left_.push_back(o.kept ? e.name + " (kept as " + journal_.entries[k].aside + ")"
                                           : e.name);
                }
            }
            switch (e.fate) {
            case Fate::fails: report_.fail(e.name, e.reason); break;
            case Fate::changed:
                report_.changed.push_back(e.name);
                left_.push_back(changedline(e));
                break;
            case Fate::missing: report_.missing.push_back(e.name); break;
            default: break;
            }
        }
    }

    Platform& platform_;
    const Decision& d_;
    const Keeping& keeping_;
    const SwitchOptions& options_;
    SwitchReport& report_;
    const MessageSink& show_;
    const bool on_;
    const std::string journalfile_;
    Journal journal_;
    std::vector<std::string> left_;     // the lines of the changed summary
    std::string keptnews_;              // what became of kept files, in words
    std::vector<Outcome> outcomes_;     // one for each journal entry, in its order
    std::optional<Reason> markerfail_;  // off: why the marker stays
};

}  // namespace

SwitchReport switchpatch(platform::Platform& platform, const std::string& patchfolder,
                         Direction direction, bool cautious, const MessageSink& show,
                         const SwitchOptions& options) {
    const std::string folder = trimpatchfolder(patchfolder);
    if (std::string why = patchfolderrefusal(folder); !why.empty()) throw PatchFolderError(why);
    // Held from before the decision to after the marker, so that another run's switch
    // into the same folder comes wholly before or after this one.
    const auto hold = platform.holdfolder(targetfolder(folder), options.waiting);
    SwitchReport report;
    // A switch cut off is settled before anything is decided: the decision sees the folder
    // as it was before that switch, or after it.
    for (Settled& settled : settlefolder(platform, targetfolder(folder))) {
        show(settledmessage(settled));
        report.settled.push_back(std::move(settled));
    }
    // An older version's Turn ON cut off left no journal, only its record: told at the
    // next switch into the folder, but for the patch that this switch settles.
    const std::string own(platform::basename(folder));
    for (const std::string& patch : interruptedpatches(platform, targetfolder(folder))) {
        if (platform.compare(patch, own) == 0) continue;
        report.interrupted.push_back(patch);
        show(interruptedmessage(patch));
    }
    const Decision decision = decide(platform, folder, direction, cautious,
                                     [&options](std::size_t done, std::size_t total) {
                                         if (options.progress)
                                             options.progress(Phase::deciding, done, total);
                                     });
    if (!decision.refusal.empty()) throw PatchFolderError(decision.refusal);
    const Keeping keeping = decidekeeping(platform, decision);
    if (!keeping.refusal.empty()) throw PatchFolderError(keeping.refusal);
    if (decision.asksfirst() && !(options.confirm && options.confirm(notonquestion(folder)))) {
        report.declined = true;
        return report;
    }
    if (options.stop && options.stop->load()) {
        report.stopped = true;
        return report;
    }
    // A marker Windows would refuse is known before anything is touched: nothing is.
    if (decision.markerrefused()) {
        std::vector<std::string> names;
        std::vector<Reason> reasons;
        for (const DecidedName& e : decision.entries) {
            if (e.fate != Fate::fails) continue;
            names.push_back(e.name);
            reasons.push_back(e.reason);
        }
        names.push_back(markername(folder));
        reasons.push_back(decision.markerreason);
        show(failuresummary(direction, names, reasons));
        throw platform::InOutError(platform::error_access_denied, words(decision.markerreason));
    }
    // What a killed run left in the subfolders it wrote into; the held folder is swept.
    std::vector<std::string_view> changing;
    for (const DecidedName& e : decision.entries)
        if (changestarget(e.fate)) changing.push_back(e.name);
    sweepsubfolders(platform, decision.targetfolder, changing);

    Switch change(platform, decision, keeping, options, report, show);
    change.run();
    if (report.stopped) return report;
    // An older version's record of this patch is settled by this switch.
    (void)platform.deletefile(pendingpath(folder));
    report.foldermissing = direction == Direction::off && !decision.folderexists;
    if (!report.fails.empty()) show(failuresummary(direction, report.fails, report.reasons));
    if (!change.left().empty()) show(changedsummary(change.left()));
    if (!change.keptnews().empty()) show(change.keptnews());
    if (direction == Direction::on)
        if (std::string replaced = replacedmessage(keeping, decision, report.fails);
            !replaced.empty())
            show(replaced);
    if (!report.missing.empty()) show(missingsummary(report.missing));
    if (report.foldermissing)
        show(foldermissingmessage(folder, !platform.fileexists(decision.marker)));
    return report;
}

}  // namespace vantelo::store
