// The active patches of a folder, read back: when each was turned on, and whether the
// names it copied still hold its copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/kept.h"
#include "store/marker.h"
#include "store/patchnames.h"

namespace vantelo::store {

struct ChangedName {
    std::string name;
    std::string holder;  // the other active patch whose copy is there, "" when none is
};

struct PatchStatus {
    ActivePatch patch;
    platform::Status markerread;  // reading the marker
    MarkerLine marker;
    bool folderexists = false;
    std::string error;                 // the patch's names could not be read (an unreadable list)
    int names = 0;                     // the names that turning the patch on copies
    int intact = 0;                    // the target holds the patch's copy
    std::vector<ChangedName> changed;  // the target holds other bytes
    std::vector<std::string> absent;   // no file there
    // What its Turn ON replaced, kept to be given back by its Turn OFF.
    std::size_t keptfiles = 0;
    std::uint64_t keptbytes = 0;

    bool isintact() const {
        return markerread.ok() && marker.oneline && patch.listed && folderexists && error.empty() &&
               changed.empty() && absent.empty();
    }
};

// Every marker of the folder ("" for the current one, else ending in a separator), in the
// order the main window lists them. The names are those a switch on would copy, cautious
// or not; "intact" is the copy rule that Turn OFF goes by. Reads, never writes.
std::vector<PatchStatus> patchstatus(platform::Platform& platform, const std::string& folder,
                                     bool cautious);

// The kept files no switch gives back any more (store/kept.h), there to be taken by the
// user; nothing where the record cannot be read.
std::optional<std::vector<KeptFile>> leftfiles(platform::Platform& platform,
                                               const std::string& folder);

}  // namespace vantelo::store
