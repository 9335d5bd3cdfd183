#include "store/decision.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/devicename.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "store/critical.h"
#include "store/listing.h"
#include "store/marker.h"
#include "store/neighbours.h"
#include "store/patchfilelist.h"
#include "store/patchfolder.h"
#include "store/patchnames.h"
#include "store/samecopy.h"

namespace vantelo::store {

namespace {

// "/" separates on every platform the program runs on, so it counts here as "\" does:
// otherwise "../../x" would reach outside the target folder.
bool climbs(std::string_view entry) {
    for (std::string_view part : platform::PathParts(entry))
        if (part == "..") return true;
    return false;
}

using platform::FileFacts;
using platform::FileKind;

// Why the attributes of an existing file keep it from being replaced or deleted; none when
// they do not. Hidden and system files are never replaced, as Windows refuses to;
// read-only ones never touched.
Reason attributeproblem(std::uint32_t attributes, Direction direction) {
    if (attributes & platform::attr_readonly) return Reason::readonly;
    if (direction == Direction::on && (attributes & platform::attr_hidden)) return Reason::hidden;
    if (direction == Direction::on && (attributes & platform::attr_system))
        return Reason::systemfile;
    return {};
}

// Why an existing target cannot be replaced or deleted; none when it can.
Reason targetproblem(const FileFacts& t, Direction direction) {
    switch (t.kind) {
    case FileKind::folder: return Reason::folder;
    case FileKind::link: return Reason::link;
    case FileKind::device: return Reason::device;
    default: return attributeproblem(t.attributes, direction);
    }
}

class Decider {
public:
    Decider(platform::Platform& platform, Decision& d, bool readonly)
        : platform_(platform), d_(d), readonly_(readonly) {}

    // One name of either mode. `searched`: the folder search reported the source, with
    // the attribute word `sourceword`; otherwise the source is still to be looked at.
    void add(const std::string& name, const char* criticallist, bool searched,
             std::uint32_t sourceword) {
        DecidedName e;
        e.name = name;
        if (d_.cautious && critical(name, criticallist)) {
            e.fate = Fate::critical;
        } else if (d_.mode == Mode::listed && climbs(name)) {
            e.fate = Fate::climbs;
        } else if (platform::namesdevice(name)) {
            // A path ending in a device's name opens the device: never looked at.
            e.fate = Fate::fails;
            e.reason = Reason::unspellable;
        } else {
            FileFacts target;
            const int targetcode = platform_.filefacts(d_.target(e), target).code();
            if (targetcode == 0) e.realname = target.name;
            // The lookup folds more than A to Z (U+017F finds "s"): the name it found is
            // tested too, so that no spelling reaches a critical file. Only a name without
            // folders can be critical, as the lists hold none.
            if (d_.cautious && targetcode == 0 && !haspath(name) &&
                critical(target.name, criticallist)) {
                e.fate = Fate::critical;
                d_.entries.push_back(std::move(e));
                return;
            }
            if (d_.direction == Direction::off)
                decideoff(e, targetcode, target);
            else
                decideon(e, targetcode, target, searched, sourceword);
            if (readonly_ && changestarget(e.fate)) fail(e, Reason::readonlyvolume, e.fate);
        }
        d_.entries.push_back(std::move(e));
    }

    // Two entries that the target folder takes for one file (A.txt and a.txt) are told as
    // the switch meets them, once every name is in: on, the later one replaces what the
    // earlier one copied; off, the name goes once, and where a later entry's copy is what
    // the target holds, an earlier entry that found other bytes there has nothing left to
    // leave in place.
    void onenames() {
        for (const std::vector<std::size_t>& same :
             samenames(platform_, d_.entries, [](const DecidedName& e) {
                 return changestarget(e.fate) || e.fate == Fate::changed;
             })) {
            std::size_t last = same.front();  // the entry that the name is left to
            for (std::size_t j = 1; j < same.size(); ++j)
                if (onename(d_.entries[same[j]], d_.entries[last])) last = same[j];
        }
    }

    // A patch file that no path can name: a critical one is skipped as any other, the
    // rest would fail; a folder of that kind holds nothing to copy.
    void unreachable(const std::string& name, std::uint32_t word) {
        DecidedName e;
        e.name = name;
        if (d_.cautious && critical(name, criticalwholefolder)) {
            e.fate = Fate::critical;
        } else if (word & platform::attr_directory) {
            return;
        } else {
            e.fate = Fate::fails;
            e.reason = Reason::unspellable;
        }
        d_.entries.push_back(std::move(e));
    }

private:
    // Entry `e` after `earlier` of the same name; false where the name stays earlier's.
    static bool onename(DecidedName& e, DecidedName& earlier) {
        if (e.fate == Fate::new_ && copies(earlier.fate)) {
            e.fate = Fate::replaces;
            e.replacesown = true;
            if (e.realname.empty())
                e.realname = earlier.realname.empty()
                                 ? std::string(platform::lastpart(earlier.name))
                                 : earlier.realname;
        } else if (e.fate == Fate::deletes || e.fate == Fate::changed) {
            if (earlier.fate == Fate::deletes) {
                e.fate = Fate::absent;
                return false;
            }
            if (e.fate == Fate::deletes && earlier.fate == Fate::changed)
                earlier.fate = Fate::absent;
        }
        return true;
    }

    // Off: only a target that is still the patch's copy goes, and only where no other
    // active patch writes the same bytes under that name.
    void decideoff(DecidedName& e, int targetcode, const FileFacts& target) {
        if (targetcode != 0 || target.kind == FileKind::folder) {
            e.fate = Fate::absent;
            return;
        }
        FileFacts source;
        const std::string sourcepath = d_.source(e);
        if (!lookalikes_)
            lookalikes_.emplace(platform_, d_.targetfolder, platform::basename(d_.patchfolder));
        if (!platform_.filefacts(sourcepath, source).ok() ||
            !stillthecopy(platform_, sourcepath, source, d_.target(e), target,
                          lookalikes_->doubt(e.name, target))) {
            e.fate = Fate::changed;
            return;
        }
        fail(e, targetproblem(target, Direction::off), Fate::deletes);
        if (e.fate != Fate::deletes) return;
        if (!neighbours_)
            neighbours_.emplace(platform_, d_.targetfolder, platform::basename(d_.patchfolder),
                                d_.cautious);
        if (std::string holder = neighbours_->holder(e.name, d_.target(e)); !holder.empty()) {
            e.fate = Fate::changed;
            // The few other patches, each held once, not once for each name.
            auto it = std::find(d_.holders.begin(), d_.holders.end(), holder);
            if (it == d_.holders.end()) it = d_.holders.insert(it, std::move(holder));
            e.holder = static_cast<std::uint32_t>(it - d_.holders.begin()) + 1;
            return;
        }
        e.size = target.size;
        e.writetime = target.writetime;
    }

    void decideon(DecidedName& e, int targetcode, const FileFacts& target, bool searched,
                  std::uint32_t sourceword) {
        FileKind kind = FileKind::file;
        // The search's word tells a plain file and a folder; anything else is looked at.
        if (!searched || (sourceword & (platform::attr_system | platform::attr_reparse))) {
            FileFacts source;
            kind = platform_.filefacts(d_.source(e), source).ok() ? source.kind : FileKind::none;
            if (kind == FileKind::link && (source.attributes & platform::attr_directory))
                kind = FileKind::folder;
        } else if (sourceword & platform::attr_directory) {
            kind = FileKind::folder;
        }
        const Fate copy = targetcode == 0 ? Fate::replaces : Fate::new_;
        if (kind == FileKind::none && d_.mode == Mode::listed) {
            // The author's slip, worth a word before the switch.
            e.fate = Fate::missing;
            e.reason = Reason::missing;
        } else if (kind == FileKind::none || kind == FileKind::folder) {
            e.fate = Fate::folder;
        } else if (kind == FileKind::device) {
            fail(e, Reason::device, copy);
        } else if (targetcode == platform::error_path_not_found) {
            fail(e, Reason::targetfolder, copy);
        } else {
            fail(e, targetcode == 0 ? targetproblem(target, Direction::on) : Reason(), copy);
        }
    }

    static void fail(DecidedName& e, Reason reason, Fate otherwise) {
        e.fate = reason.empty() ? otherwise : Fate::fails;
        e.reason = reason;
    }

    platform::Platform& platform_;
    Decision& d_;
    bool readonly_;
    std::optional<Neighbours> neighbours_;  // off: made when first needed
    std::optional<Lookalikes> lookalikes_;  // off: made when first needed
};

// Off: a file in the marker's place goes only where it reads as a marker, so that a game
// file of that name (or one a player wrote) is never taken for one; an empty one holds
// nothing to lose. Why it stays; none when it goes.
Reason notamarker(platform::Platform& platform, const std::string& path) {
    std::string bytes;
    if (platform::Status read = platform.readfile(path, bytes); !read.ok()) return Reason::of(read);
    if (bytes.empty() || readmarkerline(platform::decodetext(bytes)).oneline) return {};
    return Reason::notamarker;
}

// On, the marker is written whatever became of the names, and the write fails where the
// platform's would (InOutError); off, it goes where it is there and reads as one.
// A link in the marker's place is replaced by the marker, never written through.
void decidemarker(platform::Platform& platform, Decision& d, bool readonly) {
    FileFacts marker;
    const int code = platform.filefacts(d.marker, marker).code();
    auto fail = [&d](Reason reason) {
        d.markerfate = MarkerFate::fails;
        d.markerreason = reason;
    };
    if (d.direction == Direction::on) {
        // What stands in the marker's place: a link is replaced, a file only where its
        // attributes let it be, a folder or a device never.
        const bool there = code == 0;
        Reason why;
        if (there && (marker.kind == FileKind::folder || marker.kind == FileKind::device))
            why = Reason::notafile;
        else if (there && marker.kind == FileKind::file)
            why = attributeproblem(marker.attributes, Direction::on);
        if (code == platform::error_path_not_found)
            fail(Reason::targetfolder);
        else if (platform::namesdevice(d.marker))
            fail(Reason::unspellable);
        else if (readonly)
            fail(Reason::readonlyvolume);
        else if (!why.empty())
            fail(why);
        else
            d.markerfate = there ? MarkerFate::rewrites : MarkerFate::writes;
    } else if (platform::namesdevice(d.marker)) {
        fail(Reason::unspellable);
    } else if (code != 0 || marker.kind == FileKind::folder) {
        d.markerfate = MarkerFate::absent;
    } else if (readonly) {
        fail(Reason::readonlyvolume);
    } else if (Reason why = targetproblem(marker, Direction::off); !why.empty()) {
        fail(why);
    } else if (Reason why = notamarker(platform, d.marker); !why.empty()) {
        fail(why);
    } else {
        d.markerfate = MarkerFate::deletes;
    }
}

// On asks as it always has; off looks the folder up as it looks up its names.
bool folderthere(platform::Platform& platform, const std::string& folder, Direction direction) {
    if (direction == Direction::on) return platform.folderexists(folder);
    FileFacts f;
    return platform.filefacts(folder, f).ok() && (f.attributes & platform::attr_directory);
}

// The patch folder reached through a link may be the target folder itself or a folder
// above it: every game file would then be one of the patch's own.
bool ownsitstarget(platform::Platform& platform, const Decision& d) {
    const std::string real = platform.realfolder(d.patchfolder);
    if (real.empty()) return false;
    const std::string target = platform.realfolder(d.targetfolder);
    if (target.empty()) return false;
    if (target == real) return true;
    if (platform::isseparator(real.back())) return target.starts_with(real);
    return target.size() > real.size() && target.starts_with(real) &&
           platform::isseparator(target[real.size()]);
}

}  // namespace

const char* fatename(Fate fate) {
    switch (told(fate)) {
    case Fate::new_: return "new";
    case Fate::replaces: return "replaces";
    case Fate::critical: return "critical";
    case Fate::fails: return "fails";
    case Fate::climbs: return "climbs";
    case Fate::folder: return "folder";
    case Fate::deletes: return "deletes";
    case Fate::absent: return "absent";
    case Fate::changed: return "changed";
    case Fate::missing: break;
    }
    return "";
}

const char* markerfatename(MarkerFate fate) {
    switch (fate) {
    case MarkerFate::writes: return "writes";
    case MarkerFate::rewrites: return "rewrites";
    case MarkerFate::deletes: return "deletes";
    case MarkerFate::absent: return "absent";
    case MarkerFate::fails: return "fails";
    }
    return "";
}

const std::string& Decision::holder(const DecidedName& e) const {
    static const std::string none;
    return e.holder == 0 ? none : holders[e.holder - 1];
}

std::string Decision::realtarget(const DecidedName& e) const {
    std::string path = target(e);
    if (e.realname.empty()) return path;
    // Asked by its own spelling, the file is found without a search.
    path.resize(path.size() - platform::lastpart(path).size());
    return path + e.realname;
}

Decision decide(platform::Platform& platform, const std::string& patchfolder, Direction direction,
                bool cautious, const DecideProgress& progress) {
    // Everything below is formed from the trimmed text.
    Decision d;
    d.patchfolder = trimpatchfolder(patchfolder);
    d.direction = direction;
    d.cautious = cautious;
    d.refusal = patchfolderrefusal(d.patchfolder);
    if (!d.refusal.empty()) return d;
    const std::string& folder = d.patchfolder;
    d.listpath = patchfilelistpath(folder);
    d.targetfolder = targetfolder(folder);
    d.marker = markerpath(folder);
    d.folderexists = folderthere(platform, folder, direction);
    if (direction == Direction::on && !d.folderexists) {
        d.refusal = "Patch folder not found: " + d.patchfolder;
        return d;
    }
    if (d.folderexists && ownsitstarget(platform, d)) {
        d.refusal = "Not a patch folder: \"" + folder +
                    "\" names no folder of its own (it leads to its target folder or above)";
        return d;
    }
    FileFacts marker;
    d.active = (platform.filefacts(d.marker, marker).ok() && marker.kind != FileKind::folder) ||
               platform.fileexists(pendingpath(folder));
    if (direction == Direction::off && !d.folderexists && !d.active) {
        d.refusal = "No patch folder " + folder + " and no marker " + markername(folder) +
                    ": nothing to turn off";
        return d;
    }
    d.mode = platform.fileexists(d.listpath) ? Mode::listed : Mode::wholefolder;
    const bool readonly = platform.readonlyvolume(d.targetfolder);

    Decider decider(platform, d, readonly);
    // The names are gathered first, so that the progress knows how many there are.
    auto tell = [&progress](std::size_t done, std::size_t total) {
        if (progress) progress(done, total);
    };
    if (d.mode == Mode::listed) {
        std::string bytes;
        if (!platform.readfile(d.listpath, bytes).ok()) throw platform::FileOpenError(d.listpath);
        const std::vector<std::string> names = listednames(bytes, d.listpath);
        tell(0, names.size());
        d.entries.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            decider.add(names[i], criticallisted, false, 0);
            tell(i + 1, names.size());
        }
    } else {
        std::vector<platform::FindEntry> entries;
        for (FolderSearch search(platform, folder + "\\*.*", platform::attr_anyfile); search.more();
             search.next())
            if (listedname(search.entry().name)) entries.push_back(search.entry());
        tell(0, entries.size());
        d.entries.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            decider.add(entries[i].name, criticalwholefolder, true, entries[i].attributes);
            tell(i + 1, entries.size());
        }
        // Files that no Windows path can name (a backslash, a trailing dot or space) are
        // passed over by the search; they cannot be copied, so they are named, not dropped.
        if (direction == Direction::on)
            for (const platform::FindEntry& entry : platform.unreachable(folder + "\\*.*"))
                if (listedname(entry.name)) decider.unreachable(entry.name, entry.attributes);
    }
    decider.onenames();
    decidemarker(platform, d, readonly);
    return d;
}

}  // namespace vantelo::store
