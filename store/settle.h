// A switch that was cut off (the program killed, the machine stopped) is settled by the
// next run into its folder: put back as it was before, or finished where its marker's step
// was done, from what its journal tells, checked against the disk name by name.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/journal.h"
#include "store/reason.h"

namespace vantelo::store {

struct Settled {
    std::string patch;  // the patch folder's base name
    Direction direction = Direction::on;
    JournalPhase phase = JournalPhase::preparing;  // how far it had come
    bool finished = false;    // finished, not put back (its marker's step was done)
    bool unreadable = false;  // a journal that does not read as one: left as it is
    std::size_t names = 0;    // the names it was switching
    std::size_t changed = 0;  // the names put back, or made whole when finishing
    // Names whose earlier file could not take its name again (something was written under
    // it meanwhile): kept, each under its aside name, as "name (kept as aside)".
    std::vector<std::string> kept;
    std::vector<std::string> fails;  // names that could not be put back, with their reasons
    std::vector<Reason> reasons;
};

// Settles the switch `journal` tells in `targetfolder` ("" or ending in a separator) and
// deletes the journal at `journalfile`; with `act` false only works out what it would do.
// The caller holds the folder.
Settled settle(platform::Platform& platform, const std::string& targetfolder,
               const Journal& journal, const std::string& journalfile, bool act);

// Every journal in a target folder, settled (or, `act` false, looked at), in the order the
// folder search gives. The caller holds the folder where `act`.
std::vector<Settled> settlefolder(platform::Platform& platform, const std::string& targetfolder,
                                  bool act = true);

// settlefolder() holding the folder for it, where a journal is there at all.
std::vector<Settled> settleheld(platform::Platform& platform, const std::string& targetfolder,
                                const std::function<void()>& waiting = {});

// What a settled switch tells the user, in one message.
std::string settledmessage(const Settled& settled);
// What settling it would do, in one line, as plan tells it before the names.
std::string settleplanline(const Settled& settled);

}  // namespace vantelo::store
