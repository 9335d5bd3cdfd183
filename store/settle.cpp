#include "store/settle.h"

#include <string_view>

#include "platform/paths.h"
#include "store/kept.h"
#include "store/marker.h"
#include "store/patchnames.h"
#include "store/samecopy.h"
#include "store/texts.h"

namespace vantelo::store {

namespace {

using platform::FileFacts;
using platform::Platform;

bool exists(Platform& platform, const std::string& path) {
    FileFacts facts;
    return platform.filefacts(path, facts).ok() && facts.kind != platform::FileKind::folder;
}

// The name holds the copy of `source` a switch made: its size and time (or its bytes).
bool iscopy(Platform& platform, const std::string& source, const std::string& name, bool bytes) {
    FileFacts s, n;
    return platform.filefacts(source, s).ok() && platform.filefacts(name, n).ok() &&
           stillthecopy(platform, source, s, name, n, bytes);
}

class Settler {
public:
    Settler(Platform& platform, const std::string& targetfolder, const Journal& journal, bool act)
        : platform_(platform), target_(targetfolder), journal_(journal), act_(act) {
        out_.patch = journal.patch;
        out_.direction = journal.direction;
        out_.phase = journal.phase;
        out_.finished = journal.phase == JournalPhase::dropping;
        out_.names = journal.entries.size();
    }

    Settled run() {
        if (out_.finished)
            finish();
        else
            undo();
        return std::move(out_);
    }

private:
    std::string path(const std::string& relative) const { return target_ + relative; }
    std::string source(const JournalEntry& e) const {
        return target_ + journal_.patch + "\\" + (e.source.empty() ? e.name : e.source);
    }
    std::string marker() const { return target_ + journal_.patch + std::string(markerextension); }

    // Done where `act`, counted either way; a failure is named.
    void move(const std::string& name, const std::string& from, const std::string& to,
              bool replace) {
        ++out_.changed;
        if (!act_) return;
        if (platform::Status moved = platform_.movefile(from, to, replace); !moved.ok()) {
            out_.fails.push_back(name);
            out_.reasons.push_back(Reason::of(moved));
        }
    }
    void remove(const std::string& name, const std::string& file, bool counts) {
        if (counts) ++out_.changed;
        if (!act_) return;
        if (platform::Status deleted = platform_.deletefile(file); !deleted.ok()) {
            out_.fails.push_back(name);
            out_.reasons.push_back(Reason::of(deleted));
        }
    }
    void keep(const JournalEntry& e) { out_.kept.push_back(e.name + " (kept as " + e.aside + ")"); }

    // In the reverse order of the switch, so that a name the switch met twice ends as it
    // was first. A kept file given back goes back to being kept before its name is put
    // back.
    void undo() {
        const bool on = journal_.direction == Direction::on;
        std::vector<const std::string*> back(journal_.entries.size());
        for (const JournalKeep& k : journal_.keeps)
            if (k.kind == JournalKeep::givesback) back[k.entry] = &k.file;
        for (std::size_t i = journal_.entries.size(); i-- > 0;) {
            const JournalEntry& e = journal_.entries[i];
            const std::string name = path(e.name);
            if (back[i] && !exists(platform_, path(*back[i])) && exists(platform_, name)) {
                move(e.name, name, path(*back[i]), false);
                if (act_) (void)platform_.hidefile(path(*back[i]), true);
            }
            if (e.aside.empty()) {
                // A new name: what stands there goes where it is the patch's copy.
                if (on && exists(platform_, name) && iscopy(platform_, source(e), name, false))
                    remove(e.name, name, true);
                continue;
            }
            const std::string aside = path(e.aside);
            if (!exists(platform_, aside)) continue;  // never moved, or back already
            if (!exists(platform_, name))
                move(e.name, aside, name, false);
            else if (on && iscopy(platform_, source(e), name, false))
                move(e.name, aside, name, true);
            else
                keep(e);  // written meanwhile, by the game or the player: both stay
        }
        if (!journal_.markeraside.empty()) {
            if (exists(platform_, path(journal_.markeraside)))
                move(markername(journal_.patch), path(journal_.markeraside), marker(), on);
        } else if (journal_.markernew && journal_.phase == JournalPhase::committing &&
                   exists(platform_, marker())) {
            remove(markername(journal_.patch), marker(), false);
        }
    }

    // The marker's step was done: every copy is made whole, the record of kept files brought
    // up to date, and what was moved aside and is not kept goes.
    void finish() {
        const bool on = journal_.direction == Direction::on;
        std::vector<bool> kept(journal_.entries.size()), back(journal_.entries.size());
        for (const JournalKeep& k : journal_.keeps) {
            if (k.kind == JournalKeep::keeps) kept[k.entry] = true;
            if (k.kind == JournalKeep::givesback) back[k.entry] = true;
        }
        std::vector<std::string> drops;
        if (!record(drops)) return;
        for (std::size_t i = 0; i < journal_.entries.size(); ++i) {
            const JournalEntry& e = journal_.entries[i];
            const std::string name = path(e.name);
            if (on && torn(source(e), name)) {
                ++out_.changed;
                if (act_) {
                    if (platform::Status copied = platform_.copyfile(source(e), name);
                        !copied.ok()) {
                        out_.fails.push_back(e.name);
                        out_.reasons.push_back(Reason::of(copied));
                    }
                }
            }
            if (e.aside.empty() || kept[i]) continue;
            if (exists(platform_, path(e.aside)))
                remove(e.name, path(e.aside), false);
            else if (!on && !back[i] && exists(platform_, name) &&
                     iscopy(platform_, source(e), name, false))
                // Off, never moved aside: where the system holds a file while it deletes it,
                // a name is deleted where it stands, and the cut came before it.
                remove(e.name, name, false);
        }
        for (const std::string& file : drops)
            if (exists(platform_, path(file))) remove(file, path(file), false);
        if (!journal_.markeraside.empty() && exists(platform_, path(journal_.markeraside)))
            remove(markername(journal_.patch), path(journal_.markeraside), false);
        if (on && !exists(platform_, marker()) && act_) markactive(platform_, marker());
    }

    // The record as the switch would have left it; false where it cannot be read or
    // written, and then nothing more is done, so that the journal stays for another try.
    bool record(std::vector<std::string>& drops) {
        if (journal_.keeps.empty() && journal_.direction == Direction::on) return true;
        std::optional<KeptRecord> record = readkept(platform_, target_);
        const std::string name(platform::lastpart(keptpath(target_)));
        if (!record) {
            out_.fails.push_back(name);
            out_.reasons.push_back(Reason::unreadable);
            return false;
        }
        const std::string before = formatkept(*record);
        const std::vector<KeptFile> left = applykept(platform_, *record, journal_, target_, drops);
        if (!act_) return true;
        // Hidden while kept, seen once given back or left, whichever step the cut came after.
        for (const JournalKeep& k : journal_.keeps) {
            if (k.kind == JournalKeep::passes) continue;  // no entry of its own
            const JournalEntry& e = journal_.entries[k.entry];
            if (k.kind == JournalKeep::keeps && exists(platform_, path(e.aside)))
                (void)platform_.hidefile(path(e.aside), true);
            else if (k.kind == JournalKeep::givesback && !exists(platform_, path(k.file)))
                (void)platform_.hidefile(path(e.name), false);
        }
        for (const KeptFile& k : left) (void)platform_.hidefile(path(k.file), false);
        if (formatkept(*record) == before) return true;
        if (platform::Status written = writekept(platform_, target_, *record); !written.ok()) {
            out_.fails.push_back(name);
            out_.reasons.push_back(Reason::of(written));
            return false;
        }
        return true;
    }

    // A copy the switch meant to make that is not there whole: missing, or with the
    // source's time (the copy's own) but other bytes, as a power cut can leave a name whose
    // bytes never reached the disk. A file written since by anyone else has its own time,
    // and stays.
    bool torn(const std::string& source, const std::string& name) {
        FileFacts s, n;
        if (!platform_.filefacts(source, s).ok() || s.kind != platform::FileKind::file)
            return false;
        if (!platform_.filefacts(name, n).ok()) return true;
        return n.kind == platform::FileKind::file && n.writetime == s.writetime &&
               !stillthecopy(platform_, source, s, name, n, true);
    }

    Platform& platform_;
    const std::string& target_;
    const Journal& journal_;
    bool act_;
    Settled out_;
};

}  // namespace

Settled settle(Platform& platform, const std::string& targetfolder, const Journal& journal,
               const std::string& journalfile, bool act) {
    Settled settled = Settler(platform, targetfolder, journal, act).run();
    if (!act) return settled;
    // Temporaries of the cut-off run in the subfolders it wrote into; the held folder
    // itself is swept by its hold.
    std::vector<std::string_view> names;
    for (const JournalEntry& e : journal.entries) names.push_back(e.name);
    sweepsubfolders(platform, targetfolder, names);
    // Kept until everything is back, so that a settle cut off is settled again.
    if (settled.fails.empty()) (void)platform.deletefile(journalfile);
    return settled;
}

std::vector<Settled> settlefolder(Platform& platform, const std::string& targetfolder, bool act) {
    std::vector<Settled> out;
    for (const std::string& file : journalsin(platform, targetfolder)) {
        std::string text;
        std::optional<Journal> journal;
        if (platform.readfile(file, text).ok()) journal = parsejournal(text);
        if (!journal) {
            Settled s;
            s.unreadable = true;
            std::string_view name = platform::lastpart(file);
            s.patch =
                std::string(name.substr(1, name.size() - 1 - std::string_view(".journal").size()));
            out.push_back(std::move(s));
            continue;
        }
        out.push_back(settle(platform, targetfolder, *journal, file, act));
    }
    return out;
}

std::vector<Settled> settleheld(Platform& platform, const std::string& targetfolder,
                                const std::function<void()>& waiting) {
    // Looked for first: a folder with nothing to settle is not held for nothing.
    if (journalsin(platform, targetfolder).empty()) return {};
    const auto hold = platform.holdfolder(targetfolder, waiting);
    return settlefolder(platform, targetfolder, true);
}

namespace {

std::string counted(std::size_t n) { return std::to_string(n) + (n == 1 ? " name" : " names"); }

}  // namespace

std::string settledmessage(const Settled& s) {
    const std::string what =
        std::string(s.direction == Direction::on ? "Turning on " : "Turning off ") + s.patch;
    if (s.unreadable)
        return "A switch of " + s.patch + " was cut off, and its journal ." + s.patch +
               ".journal cannot be read: it was left as it is; check the game folder.";
    std::string text;
    if (s.finished) {
        text = what + " was cut off after its marker's step; it was finished (" + counted(s.names);
        if (s.changed) text += ", " + std::to_string(s.changed) + " made whole";
        text += ").";
    } else {
        text = what + " was cut off while " +
               (s.phase == JournalPhase::preparing ? "preparing" : "committing") + " (" +
               counted(s.names) + "); the game folder is as it was before it (" +
               counted(s.changed) + " put back).";
    }
    if (!s.kept.empty()) {
        text += "\nWritten meanwhile, so the earlier file was kept beside it:";
        for (const std::string& line : s.kept) text += "\n" + line;
    }
    if (!s.fails.empty()) {
        text += "\nCould not be put back:";
        for (std::size_t i = 0; i < s.fails.size(); ++i)
            text += "\n" + s.fails[i] + " (" + words(s.reasons[i]) + ")";
    }
    return text;
}

std::string settleplanline(const Settled& s) {
    const std::string what =
        std::string(s.direction == Direction::on ? "turning on " : "turning off ") + s.patch;
    if (s.unreadable) return s.patch + ": a journal that cannot be read, left as it is";
    if (s.finished)
        return what + ", cut off after its marker's step: finished first (" +
               std::to_string(s.changed) + " of " + counted(s.names) + " made whole)";
    return what + ", cut off while " +
           (s.phase == JournalPhase::preparing ? "preparing" : "committing") +
           ": put back first (" + std::to_string(s.changed) + " of " + counted(s.names) + ")";
}

}  // namespace vantelo::store
