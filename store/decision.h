// What a switch will do with each name of a patch and with its marker, decided before
// anything is touched, so that a switch and a plan of it can never disagree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/reason.h"

namespace vantelo::store {

enum class Direction { on, off };

// Which names take part: those of the patch file list, or every entry of the folder.
enum class Mode { listed, wholefolder };

// What becomes of one name: the decision settles it, the switch carries it out, and plan
// tells it by the fate's own name (fatename()).
enum class Fate {
    new_,      // on: copied; no file of that name in the target folder yet ("new")
    replaces,  // on: copied over the file of that name
    critical,  // cautious mode: skipped, with the skip message
    fails,     // the copy or deletion cannot succeed, for `reason`; named as a failure
    climbs,    // a ".." part: passed over without a word
    folder,    // on: a subfolder of the patch; nothing to copy
    missing,   // on: listed, but not in the patch folder: the switch passes it over without
               // a word, and plan tells it as the failure that copy would be
    deletes,   // off: the target is deleted
    absent,    // off: no file of that name in the target folder; nothing to do
    changed,   // off: no longer the patch's copy; left in place and named
};
inline constexpr int fatecount = 10;

// The fate a name is told with: a missing one as "fails".
constexpr Fate told(Fate fate) { return fate == Fate::missing ? Fate::fails : fate; }

// "new", "replaces", "critical", "fails", "climbs", "folder", "deletes", "absent",
// "changed": the name of told(fate).
const char* fatename(Fate fate);

// The switch copies the patch's file into the target folder.
constexpr bool copies(Fate fate) { return fate == Fate::new_ || fate == Fate::replaces; }
// The switch changes the target folder under the name: copies it, or deletes it.
constexpr bool changestarget(Fate fate) { return copies(fate) || fate == Fate::deletes; }
// The names that turning a patch on means to write: those it copies, and those the
// target's state makes fail.
constexpr bool meanstowrite(Fate fate) { return copies(fate) || fate == Fate::fails; }

// What becomes of the marker: on, written whatever became of the names (or its write
// fails); off, deleted when it is there.
enum class MarkerFate { writes, rewrites, deletes, absent, fails };

// "writes", "rewrites", "deletes", "absent", "fails".
const char* markerfatename(MarkerFate fate);

// One name and what becomes of it; its paths are formed by the Decision it belongs to, so
// that a patch of 200,000 names does not hold three paths for each.
struct DecidedName {
    std::string name;      // as the list has it, or as the folder search spelled it
    std::string realname;  // the target's last part as the disk spells it, where it exists
    // Off, deletes: the target as the decision saw it, so that the switch can tell a
    // change made since.
    std::uint64_t size = 0;
    std::int64_t writetime = 0;
    Reason reason;  // why it fails (fails, missing)
    // Off, changed: the other active patch whose copy the target holds (it writes the same
    // bytes under that name), so that taking the name would break it: 1 + its index in
    // the decision's holders, 0 for none (Decision::holder()).
    std::uint32_t holder = 0;
    Fate fate = Fate::new_;
    // On, replaces: what it replaces is an earlier entry's copy of the same name, made by
    // this very switch.
    bool replacesown = false;
};

struct Decision {
    // Why the switch is refused before anything is looked at (a message naming the
    // folder), empty when it goes ahead; a refused decision has no entries.
    std::string refusal;
    std::string patchfolder;  // as the switch uses it: trailing separators dropped
    Direction direction = Direction::on;
    bool cautious = true;
    Mode mode = Mode::wholefolder;
    std::string listpath;      // P + "\patchfilelist.txt"
    std::string targetfolder;  // P + "\..\"
    std::string marker;        // markerpath(P)
    MarkerFate markerfate = MarkerFate::writes;
    // The patch counts as turned on: its marker is there, or a Turn ON of it was cut off.
    bool active = false;
    bool folderexists = false;
    Reason markerreason;               // why writing or deleting it fails (fails)
    std::vector<DecidedName> entries;  // in the order the switch handles them
    std::vector<std::string> holders;  // the patches the entries' holder fields name

    // The other active patch whose copy the target holds under the name of `e`, "" for none.
    const std::string& holder(const DecidedName& e) const;

    // Off of a patch that is not on but whose folder is there would delete every game file
    // that equals one of its files: the switch asks first, and only yes goes on.
    bool asksfirst() const { return direction == Direction::off && !active && folderexists; }
    // On: the marker's write fails where Windows would refuse it (hidden, system, a volume
    // that takes no writes), whatever a system that would write it says.
    bool markerrefused() const {
        const Reason::Kind why = markerreason.kind();
        return direction == Direction::on && markerfate == MarkerFate::fails &&
               (why == Reason::readonlyvolume || why == Reason::hidden ||
                why == Reason::systemfile);
    }

    // The patch folder's file: P + "\" + name.
    std::string source(const DecidedName& e) const { return patchfolder + "\\" + e.name; }
    // The target folder's: P + "\..\" + name.
    std::string target(const DecidedName& e) const { return targetfolder + e.name; }
    // The target with its last part as the disk spells it, where it exists; else target().
    std::string realtarget(const DecidedName& e) const;
};

// Looks at both folders and touches nothing. Turning on a patch folder that does not
// exist is refused, as are the texts patchfolderrefusal() refuses, a patch folder that is
// its own target folder or lies above it (through a link), and turning off a patch that
// has neither a folder nor a marker. Raises FileOpenError
// when the patch file list exists but cannot be read, ListNulError when it holds a NUL.
// `progress` is told the names decided so far and the names in all, before the first and
// after each.
using DecideProgress = std::function<void(std::size_t done, std::size_t total)>;
Decision decide(platform::Platform& platform, const std::string& patchfolder, Direction direction,
                bool cautious, const DecideProgress& progress = {});

}  // namespace vantelo::store
