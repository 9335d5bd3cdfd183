/*
 * Reads a folder's active patches back from the disk and compares, name by name, the file in the
 * target folder with the patch's own source. patchstatus() takes the decisions that Neighbours
 * holds for the active patches, sorts the names to be written into absent, intact or changed, then
 * adds up the kept files still there. leftfiles() reads the same kept record, but returns only
 * files marked as left.
 */
#include "store/status.h"

#include <optional>

#include "platform/textfile.h"
#include "store/decision.h"
#include "store/neighbours.h"
#include "store/samecopy.h"

namespace vantelo::store {

std::vector<PatchStatus> patchstatus(platform::Platform& platform, const std::string& folder,
                                     bool cautious) {
    // Every active patch's decision first: a changed name may hold another one's copy.
    const Neighbours active(platform, folder, {}, cautious);
    // An unreadable record counts as an empty one here, so the kept totals stay 0 and the patches
    // are still reported; leftfiles() passes that failure on instead.
    const KeptRecord kept = readkept(platform, folder).value_or(KeptRecord{});

    std::vector<PatchStatus> out;
    for (const Neighbours::Patch& patch : active.patches()) {
        PatchStatus s;
        s.patch = patch.active;
        std::string bytes;
        s.markerread = platform.readfile(folder + patch.active.marker, bytes);
        if (s.markerread.ok()) s.marker = readmarkerline(platform::decodetext(bytes));
        s.folderexists = platform.folderexists(patch.active.patchfolder);
        s.error = patch.error;
        std::optional<Lookalikes> lookalikes;  // made when first needed
        const Decision& d = patch.decision;
        for (const DecidedName& e : d.entries) {
            if (!meanstowrite(e.fate)) continue;
            // A name counted here ends as absent, intact or changed, and as one only: of 5 names,
            // 3 intact and 1 absent leave 1 changed.
            ++s.names;
            platform::FileFacts source, target;
            const std::string targetpath = d.target(e), sourcepath = d.source(e);
            if (!platform.filefacts(targetpath, target).ok()) {
                s.absent.push_back(e.name);
                continue;
            }
            (void)platform.filefacts(sourcepath, source);  // a missing source is no copy
            if (!lookalikes) lookalikes.emplace(platform, folder, patch.active.name);
            if (stillthecopy(platform, sourcepath, source, targetpath, target,
                             lookalikes->doubt(e.name, target))) {
                ++s.intact;
                continue;
            }
            s.changed.push_back({e.name, active.holder(e.name, targetpath, patch.active.name)});
        }
        for (const KeptFile* k : keptby(platform, kept, patch.active.name)) {
            platform::FileFacts facts;
            // A recorded file gone from the disk adds to neither total.
            if (!platform.filefacts(folder + k->file, facts).ok()) continue;
            ++s.keptfiles;
            s.keptbytes += facts.size;
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::optional<std::vector<KeptFile>> leftfiles(platform::Platform& platform,
                                               const std::string& folder) {
    std::optional<KeptRecord> kept = readkept(platform, folder);
    // Nothing means an unreadable record; an empty list means that no left file is there.
    if (!kept) return std::nullopt;
    std::vector<KeptFile> out;
    for (KeptFile& k : kept->files)
        if (k.left && platform.fileexists(folder + k.file)) out.push_back(std::move(k));
    return out;
}

}  // namespace vantelo::store
