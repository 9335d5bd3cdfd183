#include "store/decision.h"

#include <string_view>

#include "platform/errors.h"
#include "platform/paths.h"
#include "store/critical.h"
#include "store/listing.h"
#include "store/marker.h"
#include "store/patchfilelist.h"
#include "store/patchfolder.h"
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

// Why an existing target cannot be replaced or deleted; empty when it can. Hidden and
// system files are never replaced, as Windows refuses to; read-only ones never touched.
std::string targetproblem(const FileFacts& t, Direction direction) {
    switch (t.kind) {
    case FileKind::folder: return "not a file: folder";
    case FileKind::link: return "not a file: link";
    case FileKind::device: return "not a file: device";
    default: break;
    }
    if (t.attributes & platform::attr_readonly) return "read-only";
    if (direction == Direction::on && (t.attributes & platform::attr_hidden)) return "hidden";
    if (direction == Direction::on && (t.attributes & platform::attr_system)) return "system file";
    return {};
}

class Decider {
public:
    Decider(platform::Platform& platform, Decision& d) : platform_(platform), d_(d) {}

    // One name of either mode. `searched`: the folder search reported the source, with
    // the attribute word `sourceword`; otherwise the source is still to be looked at.
    void add(const std::string& name, const char* criticallist, bool searched,
             std::uint32_t sourceword) {
        Planned e;
        e.name = name;
        if (d_.cautious && critical(name, criticallist)) {
            e.fate = Fate::critical;
        } else if (d_.mode == Mode::listed && climbs(name)) {
            e.fate = Fate::climbs;
        } else {
            FileFacts target;
            int targetcode = platform_.filefacts(d_.target(e), target);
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
        }
        d_.entries.push_back(std::move(e));
    }

    // A patch file that no path can name: a critical one is skipped as any other, the
    // rest would fail; a folder of that kind holds nothing to copy.
    void unreachable(const std::string& name, std::uint32_t word) {
        Planned e;
        e.name = name;
        if (d_.cautious && critical(name, criticalwholefolder)) {
            e.fate = Fate::critical;
        } else if (word & platform::attr_directory) {
            return;
        } else {
            e.fate = Fate::fails;
            e.reason = "name not allowed on Windows";
        }
        d_.entries.push_back(std::move(e));
    }

private:
    // Off: only a target that is still the patch's copy goes.
    void decideoff(Planned& e, int targetcode, const FileFacts& target) {
        if (targetcode != 0 || target.kind == FileKind::folder) {
            e.fate = Fate::absent;
            return;
        }
        FileFacts source;
        const std::string sourcepath = d_.source(e);
        if (platform_.filefacts(sourcepath, source) != 0 ||
            !stillthecopy(platform_, sourcepath, source, d_.target(e), target)) {
            e.fate = Fate::changed;
            return;
        }
        fail(e, targetproblem(target, Direction::off), Fate::deletes);
    }

    void decideon(Planned& e, int targetcode, const FileFacts& target, bool searched,
                  std::uint32_t sourceword) {
        FileKind kind = FileKind::file;
        // The search's word tells a plain file and a folder; anything else is looked at.
        if (!searched || (sourceword & (platform::attr_system | platform::attr_reparse))) {
            FileFacts source;
            kind = platform_.filefacts(d_.source(e), source) == 0 ? source.kind : FileKind::none;
            if (kind == FileKind::link && (source.attributes & platform::attr_directory))
                kind = FileKind::folder;
        } else if (sourceword & platform::attr_directory) {
            kind = FileKind::folder;
        }
        const Fate copy = targetcode == 0 ? Fate::replaces : Fate::new_;
        if (kind == FileKind::none && d_.mode == Mode::listed) {
            // The author's slip, worth a word before the switch.
            e.fate = Fate::missing;
            e.reason = "missing from the patch";
        } else if (kind == FileKind::none || kind == FileKind::folder) {
            e.fate = Fate::folder;
        } else if (kind == FileKind::device) {
            fail(e, "not a file: device", copy);
        } else if (targetcode == platform::error_path_not_found) {
            fail(e, "target folder missing", copy);
        } else {
            fail(e, targetcode == 0 ? targetproblem(target, Direction::on) : std::string(), copy);
        }
    }

    static void fail(Planned& e, std::string reason, Fate otherwise) {
        e.fate = reason.empty() ? otherwise : Fate::fails;
        e.reason = std::move(reason);
    }

    platform::Platform& platform_;
    Decision& d_;
};

// On, the marker is written whatever became of the names, and the write fails where the
// platform's would (InOutError); off, it goes where it is there.
void decidemarker(platform::Platform& platform, Decision& d) {
    FileFacts marker;
    const int code = platform.filefacts(d.marker, marker);
    auto fail = [&d](std::string reason) {
        d.markerfate = MarkerFate::fails;
        d.markerreason = std::move(reason);
    };
    if (d.direction == Direction::on) {
        if (code == platform::error_path_not_found)
            fail("target folder missing");
        else if (code == 0 && marker.kind != FileKind::file)
            fail("not a file");
        else if (code == 0 && (marker.attributes & platform::attr_readonly))
            fail("read-only");
        else
            d.markerfate = code == 0 ? MarkerFate::rewrites : MarkerFate::writes;
    } else if (code != 0 || marker.kind == FileKind::folder) {
        d.markerfate = MarkerFate::absent;
    } else if (std::string why = targetproblem(marker, Direction::off); !why.empty()) {
        fail(std::move(why));
    } else {
        d.markerfate = MarkerFate::deletes;
    }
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

std::string Decision::realtarget(const Planned& e) const {
    std::string path = target(e);
    if (e.realname.empty()) return path;
    // Asked by its own spelling, the file is found without a search.
    path.resize(path.size() - platform::lastpart(path).size());
    return path + e.realname;
}

Decision decide(platform::Platform& platform, const std::string& patchfolder, Direction direction,
                bool cautious) {
    // Everything below is formed from the trimmed text.
    Decision d;
    d.patchfolder = trimpatchfolder(patchfolder);
    d.direction = direction;
    d.cautious = cautious;
    d.refusal = patchfolderrefusal(d.patchfolder);
    if (d.refusal.empty() && direction == Direction::on && !platform.folderexists(d.patchfolder))
        d.refusal = "Patch folder not found: " + d.patchfolder;
    if (!d.refusal.empty()) return d;
    const std::string& folder = d.patchfolder;
    d.listpath = patchfilelistpath(folder);
    d.targetfolder = targetfolder(folder);
    d.marker = markerpath(folder);
    d.mode = platform.fileexists(d.listpath) ? Mode::listed : Mode::wholefolder;

    Decider decider(platform, d);
    if (d.mode == Mode::listed) {
        std::string bytes;
        if (platform.readfile(d.listpath, bytes) != 0) throw platform::FileOpenError(d.listpath);
        for (const std::string& name : parsefilelist(bytes))
            decider.add(name, criticallisted, false, 0);
    } else {
        for (FolderSearch search(platform, folder + "\\*.*", platform::attr_anyfile); search.more();
             search.next()) {
            const platform::FindEntry& entry = search.entry();
            if (entry.name.empty() || entry.name[0] == '.') continue;
            decider.add(entry.name, criticalwholefolder, true, entry.attributes);
        }
        // Files that no Windows path can name (a backslash, a trailing dot or space) are
        // passed over by the search; they cannot be copied, so they are named, not dropped.
        if (direction == Direction::on)
            for (const platform::FindEntry& entry : platform.unreachable(folder + "\\*.*"))
                if (!entry.name.empty() && entry.name[0] != '.')
                    decider.unreachable(entry.name, entry.attributes);
    }
    decidemarker(platform, d);
    return d;
}

}  // namespace vantelo::store
