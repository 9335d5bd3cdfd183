// What a switch will do with each name of a patch, decided before anything is touched, so
// that a switch and a plan of it can never disagree.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace vantelo::store {

enum class Direction { on, off };

// Which names take part: those of the patch file list, or every entry of the folder.
enum class Mode { listed, wholefolder };

enum class Fate {
    copy,      // on: the source is copied onto the target
    remove,    // off: the target is deleted
    critical,  // cautious mode: skipped, with the skip message
    climbs,    // a ".." part: passed over without a word
    nosource,  // on: nothing to copy (no such file, or a subfolder); passed over silently
    notarget,  // off: no file of that name in the target folder; nothing to do
    changed,   // off: the target is no longer the patch's copy; left in place and named
    wouldfail, // the copy or deletion cannot succeed, for `reason`; named as a failure
};

// One name; its paths are formed by the Decision it belongs to, so that a patch of
// 200,000 names does not hold three paths for each.
struct Planned {
    std::string name;      // as the list has it, or as the folder search spelled it
    std::string realname;  // the target's last part as the disk spells it, where it exists
    Fate fate = Fate::copy;
    std::string reason;    // why it would fail (wouldfail), in a few words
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
    bool markerthere = false;  // off: a marker file to delete
    std::string markerreason;  // off: why deleting it would fail, empty when it would not
    std::vector<Planned> entries;  // in the order the switch handles them

    // The patch folder's file: P + "\" + name.
    std::string source(const Planned& e) const { return patchfolder + "\\" + e.name; }
    // The target folder's: P + "\..\" + name.
    std::string target(const Planned& e) const { return targetfolder + e.name; }
    // The target with its last part as the disk spells it, where it exists; else target().
    std::string realtarget(const Planned& e) const;
};

inline const char* const criticallisted =
    "rbmulti.vol rbmmulti.vol 3dpatch.vol 3dspring.vol 3dwinter.vol 3dfall.vol 3dspring.vol "
    "lowres.vol rb.vol rbshell.vol mpstring2.dat wait.pal cursors.pba action.bmp";
inline const char* const criticalwholefolder =
    "rbmulti.vol rbmmulti.vol 3dpatch.vol 3dspring.vol 3dwinter.vol 3dfall.vol rb.vol "
    "rbshell.vol mpstring2.dat wait.pal cursors.pba";

// Looks at both folders and touches nothing. Turning on a patch folder that does not
// exist is refused, as are the texts patchfolderrefusal() refuses. Raises FileOpenError
// when the patch file list exists but cannot be read.
Decision decide(platform::Platform& platform, const std::string& patchfolder,
                Direction direction, bool cautious);

// A Win32 code of a failed copy or deletion in a few words, for the failure summaries.
std::string failurereason(int code);

}  // namespace vantelo::store
