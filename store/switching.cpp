#include "store/switching.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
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

// Where the file that had a name goes while the switch runs.
enum class Aside : unsigned char {
    none,   // nowhere: on, a new name; off, a name gone since Turn ON
    aside,  // its aside name, dropped at the end
    kept,   // its kept name, where it stays while the patch is on
};

// One name that the switch changes, and what became of it, filled in by the thread that
// prepared it. Its journal entry is made from it and the decision when needed, not held:
// of a patch of 200,000 names, every byte here counts 200,000 times.
struct Outcome {
    // On: the prepared copy's name in its target's folder, until it is put in place (the
    // name alone: a patch of 200,000 names does not hold 200,000 paths).
    std::string temp;
    Reason reason;
    std::uint32_t entry = 0;  // its index in the decision
    Aside asidekind = Aside::none;
    bool onlyback : 1 = false;   // off: gone since Turn ON, only its kept file comes back
    bool aside : 1 = false;      // the file that had the name is moved aside
    bool failed : 1 = false;     // for `reason`
    bool changed : 1 = false;    // off: no longer the patch's copy, so left in place
    bool kept : 1 = false;       // the earlier file stays under its aside name (written meanwhile)
    bool givenback : 1 = false;  // off: the file kept at Turn ON took the name again
    bool inplace : 1 = false;    // off: left under its name, to be deleted where it stands
};

std::string changedline(const Decision& d, const DecidedName& e) {
    const std::string& holder = d.holder(e);
    return holder.empty() ? e.name : e.name + " (also in active " + holder + ")";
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
    // Entry k's name relative to the target folder, its last part as the disk spells it.
    std::string name(std::size_t k) const { return realname(d_.entries[outcomes_[k].entry]); }
    // Where entry k's file is moved aside, relative to the target folder; "" for nowhere.
    std::string aside(std::size_t k) const { return asidefor(k, name(k)); }
    std::string asidefor(std::size_t k, const std::string& name) const {
        switch (outcomes_[k].asidekind) {
        case Aside::aside: return asidename(name, run_, k);
        case Aside::kept: return keptname(name, run_, k);
        case Aside::none: break;
        }
        return {};
    }
    // Entry k of the journal.
    JournalEntry entry(std::size_t k) const {
        const DecidedName& e = d_.entries[outcomes_[k].entry];
        JournalEntry out{realname(e), "", ""};
        out.aside = asidefor(k, out.name);
        if (!outcomes_[k].onlyback && out.name != e.name) out.source = e.name;
        return out;
    }
    // The whole journal, for a settle to read.
    Journal journal() const {
        Journal whole = journal_;
        whole.entries.reserve(outcomes_.size());
        for (std::size_t k = 0; k < outcomes_.size(); ++k) whole.entries.push_back(entry(k));
        return whole;
    }
    // The prepared copy of entry k: in the folder of its name.
    std::string temporarypath(std::size_t k) const {
        const std::string name = this->name(k);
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
        run_ = freshrun();
        journal_.patch = std::string(platform::basename(d_.patchfolder));
        journal_.direction = d_.direction;
        // Of a name met more than once, the first entry (whose fate says whether a file was
        // there) for the last (whose copy is made), and `later` for the others.
        constexpr std::size_t later = static_cast<std::size_t>(-1);
        std::unordered_map<std::size_t, std::size_t> firstof;
        if (on_)
            for (const std::vector<std::size_t>& same : samenames(
                     platform_, d_.entries, [](const DecidedName& e) { return copies(e.fate); })) {
                for (std::size_t i : same) firstof[i] = later;
                firstof[same.back()] = same.front();
            }
        std::size_t changing = on_ ? 0 : keeping_.steps.size();
        for (const DecidedName& e : d_.entries) changing += changestarget(e.fate);
        outcomes_.reserve(changing);
        for (std::size_t i = 0; i < d_.entries.size(); ++i) {
            const DecidedName& e = d_.entries[i];
            if (!changestarget(e.fate)) continue;
            std::size_t first = i;
            if (const auto it = firstof.find(i); it != firstof.end()) {
                if (it->second == later) continue;
                first = it->second;
            }
            const bool aside = !on_ || d_.entries[first].fate == Fate::replaces;
            const KeepStep* step = keeping_.of(first);
            const std::size_t k = outcomes_.size();
            Outcome& o = outcomes_.emplace_back();
            o.entry = static_cast<std::uint32_t>(i);
            if (aside)
                o.asidekind = step && step->kind == JournalKeep::keeps ? Aside::kept : Aside::aside;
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
                    Outcome& o = outcomes_.emplace_back();
                    o.entry = static_cast<std::uint32_t>(step.entry);
                    o.onlyback = true;
                    keep(step, outcomes_.size() - 1);
                }
            }
        const bool markerthere = on_ ? d_.markerfate == MarkerFate::rewrites
                                     : d_.markerfate == MarkerFate::deletes;
        if (markerthere)
            journal_.markeraside = asidename(markername(d_.patchfolder), run_, 0) + "m";
        journal_.markernew = on_ && d_.markerfate == MarkerFate::writes;
    }

    void keep(const KeepStep& step, std::size_t k) {
        if (step.kind != JournalKeep::passes)
            journal_.keeps.push_back({step.kind, k, step.file, step.patch, ""});
    }

    Status writejournal(JournalPhase phase) {
        journal_.phase = phase;
        return platform_.writedurable(journalfile_,
                                      formatjournal(journal_, outcomes_.size(),
                                                    [this](std::size_t k) { return entry(k); }));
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
        // On, no more than the system holds without a name, so that no folder changes
        // before the commit; the rest are prepared as the commit comes to them.
        prepared_ = on_ ? std::min(total, platform_.unnamedroom()) : total;
        (void)preparerange(0, prepared_, true, [this, total](std::size_t done) {
            progress(Phase::preparing, done, total);
        });
    }

    // Prepares entries [from, to): a first few alone, then as many side by side, tell
    // whether spreading the rest pays. Large files do; small ones may be made as fast as
    // their folder takes them by one thread, where more only wait on the folder. Returns
    // how many were prepared, fewer where `stoppable` and stopped.
    template <class Tick>
    std::size_t preparerange(std::size_t from, std::size_t to, bool stoppable, Tick tick) {
        const auto stop = [this, stoppable] { return stoppable && stopping(); };
        const auto run = [&](std::size_t begin, std::size_t end, unsigned threads) {
            return spread(
                end - begin, threads, [this, begin](std::size_t k) { prepareone(begin + k); }, stop,
                [&tick, from, begin](std::size_t done) { tick(begin - from + done); });
        };
        std::size_t at = from;
        const unsigned most = platform_.parallelism();
        if (threads_ == 0 && most <= 1) threads_ = 1;
        if (threads_ == 0 && to - from >= 2) {
            const std::size_t alone = std::clamp<std::size_t>((to - from) / 8, 1, 16);
            const std::size_t together = std::min(alone * most, to - from - alone);
            const auto start = std::chrono::steady_clock::now();
            if (const std::size_t done = run(at, at + alone, 1); done < alone) return done;
            at += alone;
            const auto middle = std::chrono::steady_clock::now();
            const std::size_t done = run(at, at + together, most);
            at += done;
            if (done < together) return at - from;
            const auto end = std::chrono::steady_clock::now();
            // Per name, with a margin: spreading must clearly pay for its threads.
            const double each = std::chrono::duration<double>(middle - start).count() / alone;
            const double spreadeach =
                std::chrono::duration<double>(end - middle).count() / together;
            threads_ = spreadeach < each * 0.8 ? most : 1;
        }
        return at - from + run(at, to, std::max(threads_, 1u));
    }

    void prepareone(std::size_t k) {
        Outcome& o = outcomes_[k];
        const DecidedName& e = d_.entries[o.entry];
        const std::string name = this->name(k), asidefile = asidefor(k, name);
        const std::string target = path(name);
        const std::string aside = asidefile.empty() ? std::string() : path(asidefile);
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
        const std::string target = path(name(k));
        bool same = false;
        const Status deleted = platform_.deleteunchanged(target, e.size, e.writetime, same);
        if (deleted.ok() && same) return true;
        o.inplace = false;
        if (!deleted.ok()) {
            if (deleted.code() != platform::error_file_not_found || platform_.fileexists(target))
                failwith(o, deleted);
            return true;
        }
        if (Status moved = platform_.movefile(target, path(aside(k)), false); !moved.ok()) {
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
    void lookagain(const std::vector<std::size_t>& gone) {
        // Each with its folder, by folder.
        std::vector<std::pair<std::string, std::size_t>> byfolder;
        byfolder.reserve(gone.size());
        for (std::size_t k : gone) {
            std::string folder = name(k);
            folder.resize(folder.size() - platform::lastpart(folder).size());
            byfolder.emplace_back(std::move(folder), k);
        }
        std::stable_sort(byfolder.begin(), byfolder.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::hash<std::string_view> hash;
        for (std::size_t i = 0; i < byfolder.size();) {
            const std::string at = byfolder[i].first;
            std::vector<std::size_t> listed;
            for (FolderSearch search(platform_, path(at) + "*", platform::attr_anyfile);
                 search.more(); search.next())
                listed.push_back(hash(search.entry().name));
            std::sort(listed.begin(), listed.end());
            for (; i < byfolder.size() && byfolder[i].first == at; ++i) {
                Outcome& o = outcomes_[byfolder[i].second];
                const std::string name = this->name(byfolder[i].second);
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
                const std::string name = path(this->name(step.entry));
                if ((o.asidekind == Aside::none || (o.aside && !o.changed)) &&
                    platform_.movefile(path(step.file), name, false).ok()) {
                    o.givenback = true;
                    (void)platform_.hidefile(name, false);
                }
                progress(Phase::committing, ++done, total);
            }
            progress(Phase::committing, total, total);
            return;
        }
        for (std::size_t k = 0; k < total; ++k) {
            if (k == prepared_) {
                // The next round, now that the system holds the last one under its names.
                const std::size_t to =
                    std::min(total, k + std::max<std::size_t>(1, platform_.unnamedroom()));
                prepared_ = k + preparerange(k, to, false, [](std::size_t) {});
            }
            Outcome& o = outcomes_[k];
            if (!o.temp.empty()) {
                const std::string target = path(name(k));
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
        if (platform_.movefile(path(aside(k)), path(name(k)), false).ok())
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
        const std::vector<KeptFile> left = applykept(
            platform_, record, journal_, [this](std::size_t k) { return entry(k); },
            d_.targetfolder, drops);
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
            if (keptaside[k] && outcomes_[k].aside) (void)platform_.hidefile(path(aside(k)), true);
        for (const KeptFile& k : left) (void)platform_.hidefile(path(k.file), false);
        std::vector<std::size_t> gone;  // deleted where they stood
        for (std::size_t k = 0; k < outcomes_.size(); ++k) {
            Outcome& o = outcomes_[k];
            if (o.inplace && dropinplace(o, k)) {
                if (o.inplace) gone.push_back(k);
                continue;
            }
            if (!o.aside || o.kept || keptaside[k]) continue;
            const std::string aside = path(this->aside(k));
            // Looked at once more: a program that opened the name before it was moved aside
            // may have written it since.
            if (!on_ && !stillgoes(o, d_.entries[o.entry], path(name(k)), aside)) continue;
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
        (void)settle(platform_, d_.targetfolder, journal(), journalfile_, true);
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
                    left_.push_back(o.kept ? e.name + " (kept as " + aside(k) + ")" : e.name);
                }
            }
            switch (e.fate) {
            case Fate::fails: report_.fail(e.name, e.reason); break;
            case Fate::changed:
                report_.changed.push_back(e.name);
                left_.push_back(changedline(d_, e));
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
    std::string run_;                   // the text of this switch's aside names
    Journal journal_;                   // its head and keeps; the entries are made from outcomes_
    std::vector<std::string> left_;     // the lines of the changed summary
    std::string keptnews_;              // what became of kept files, in words
    std::vector<Outcome> outcomes_;     // one for each journal entry, in its order
    std::optional<Reason> markerfail_;  // off: why the marker stays
    std::size_t prepared_ = 0;          // entries before this one are prepared
    unsigned threads_ = 0;              // threads that prepare, once the first names tell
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
    {
        std::vector<std::string_view> changing;
        for (const DecidedName& e : decision.entries)
            if (changestarget(e.fate)) changing.push_back(e.name);
        sweepsubfolders(platform, decision.targetfolder, changing);
    }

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
