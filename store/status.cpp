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
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace vantelo::store
