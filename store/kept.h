// What Turn ON replaces is kept, not deleted, while the patch is on, so that Turn OFF can
// give the game back as it was: the kept files and the folder's record of them.
//
// A kept file stays where the switch moved it aside, in its name's own folder, under a
// short hidden name (".vantelo-kept-RUN-N") that no game mask, listing or sweep takes.
// One record in the target folder, ".vantelo-kept", says of each kept file which name it
// belongs to, which active patch keeps it, and whose copy it is (another patch's, replaced
// by the one that keeps it, or "" for a file of no patch, the game's own). Files whose
// patch was turned off while its name held something else are left there, told, and
// listed in the record as left until they are gone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "store/journal.h"

namespace vantelo::store {

struct KeptFile {
    std::string name;    // the name it belongs to, relative to the target folder
    std::string file;    // the kept file, relative to the target folder
    std::string keeper;  // the patch that keeps it (the base name of its folder)
    std::string owner;   // the patch whose copy it is, "" for a file of no patch
    bool left = false;   // no longer given back by any switch: the user's to take
};

struct KeptRecord {
    std::vector<KeptFile> files;
};

// ".vantelo-kept" in the target folder ("" or ending in a separator).
std::string keptpath(const std::string& targetfolder);

// The kept name of `name` (relative to the target folder): in its folder, of a shape that
// no game mask matches, short whatever the name's length.
std::string keptname(std::string_view name, std::string_view run, std::size_t index);

std::string formatkept(const KeptRecord& record);
// Nothing for a text of another shape.
std::optional<KeptRecord> parsekept(std::string_view text);

// The folder's record: empty where there is none, nothing where it cannot be read.
std::optional<KeptRecord> readkept(platform::Platform& platform, const std::string& targetfolder);
// Writes the record, flushed, or deletes it when it holds nothing.
platform::Status writekept(platform::Platform& platform, const std::string& targetfolder,
                           const KeptRecord& record);

// The record as it is once the switch `journal` tells has ended, from what the disk holds:
// a file kept that is there is added, a file given back that is gone goes, one that is
// still there (its name was written meanwhile) is left, a passed one changes keeper, and
// on Turn OFF whatever the patch still keeps is left. The same whether done once or again
// (a switch cut off and then settled). Returns the files that this left, and adds to
// `drop` the files that go from the disk once the record is written.
std::vector<KeptFile> applykept(platform::Platform& platform, KeptRecord& record,
                                const Journal& journal, const std::string& targetfolder,
                                std::vector<std::string>& drop);
// The same with the journal's entries from `entry` in place of its own.
std::vector<KeptFile> applykept(platform::Platform& platform, KeptRecord& record,
                                const Journal& journal, const JournalEntries& entry,
                                const std::string& targetfolder, std::vector<std::string>& drop);

// The files a patch keeps (not left ones), in the record's order.
std::vector<const KeptFile*> keptby(platform::Platform& platform, const KeptRecord& record,
                                    std::string_view patch);

}  // namespace vantelo::store
