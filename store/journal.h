// The record a switch keeps beside the marker while it runs: which patch, which way, how
// far, and every name it moves, so that a later run that finds it (the switch was cut off)
// can put the folder back as it was, or finish what was committed. Both builds write and
// read the same text.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"

namespace vantelo::store {

// How far a switch had come; each reaches the disk before the steps it names begin.
enum class JournalPhase {
    preparing,   // copies written as temporaries, names moved aside: undone when cut off
    committing,  // prepared files put in place, then the marker: undone when cut off
    dropping,    // the marker's step done: what was moved aside goes; finished when cut off
};

struct JournalEntry {
    // The name in the target folder, as the disk spells it ("sub\\sky.cfg").
    std::string name;
    // Where the file that had the name is moved aside, in the name's own folder; "" when
    // nothing is (on, a new name).
    std::string aside;
    // The patch folder's file whose copy the name gets, where it is spelled otherwise than
    // `name` (a patch may hold A.txt and a.txt, which the target takes for one); "" else.
    std::string source;
};

// What a switch does with the files kept of what Turn ON replaced (see store/kept.h).
struct JournalKeep {
    enum Kind {
        keeps,      // on: the entry's aside is kept while the patch is on
        givesback,  // off: `file` takes the entry's name at the commit
        passes,     // off: `file` passes to `patch`, whose kept file `drops` goes
    };
    Kind kind = keeps;
    std::size_t entry = 0;  // keeps, givesback: the entry it belongs to
    // givesback, passes: the kept file, relative to the target folder; passes: "" where the
    // patch kept nothing of the name, which then is new to the other patch too.
    std::string file;
    // keeps: the active patch whose copy the aside is, "" for a file of no patch; passes:
    // the patch the file passes to.
    std::string patch;
    std::string drops;  // passes: the file it replaces in that patch's keeping
};

struct Journal {
    std::string patch;  // the patch folder's base name: its folder lies in the target folder
    Direction direction = Direction::on;
    JournalPhase phase = JournalPhase::preparing;
    // Where the marker that was there is moved aside; "" when none is.
    std::string markeraside;
    // On: no marker was there, so that one found when putting back is this switch's.
    bool markernew = false;
    std::vector<JournalEntry> entries;
    std::vector<JournalKeep> keeps;  // few or none: only names that had a file kept
};

// "." + the patch folder's base name + ".journal", in the target folder: hidden, and never
// listed as a marker or a patch folder.
std::string journalpath(const std::string& patchfolder);

// The name a file is moved aside to, in the folder of `name` (relative to the target
// folder): of a shape that no game mask matches and that no sweep of temporaries takes,
// short whatever the name's length. `run` tells one switch's names from another's.
std::string asidename(std::string_view name, std::string_view run, std::size_t index);
// A run's own text for asidename(): fresh for every switch.
std::string freshrun();

std::string formatjournal(const Journal& journal);
// A journal's entries handed over one at a time, by index, by a switch that does not hold
// them: they are all made from its decision.
using JournalEntries = std::function<JournalEntry(std::size_t index)>;
// The text of `journal` (its head and keeps) with `count` entries from `entry` in place of
// its own.
std::string formatjournal(const Journal& journal, std::size_t count, const JournalEntries& entry);
// The journal a text holds, or nothing for a text of another shape (a record an older
// version left, a journal cut short).
std::optional<Journal> parsejournal(std::string_view text);

// The journals in a target folder ("" or ending in a separator), by their paths, in the
// order the folder search gives.
std::vector<std::string> journalsin(platform::Platform& platform, const std::string& targetfolder);

}  // namespace vantelo::store
