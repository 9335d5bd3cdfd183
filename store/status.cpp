#include "store/status.h"

#include <map>
#include <optional>

#include "platform/errors.h"
#include "platform/textfile.h"
#include "store/decision.h"
#include "store/samecopy.h"

namespace vantelo::store {

std::vector<PatchStatus> patchstatus(platform::Platform& platform, const std::string& folder,
                                     bool cautious) {
    std::vector<ActivePatch> active = activepatches(platform, folder);

    // Every active patch's decision first: a changed name may hold another one's copy.
    struct Known {
        Decision decision;
        std::map<std::string, const Planned*> names;
        std::string error;
    };
    std::vector<Known> known(active.size());
    for (std::size_t i = 0; i < active.size(); ++i) {
        try {
            known[i].decision = decide(platform, active[i].patchfolder, Direction::on, cautious);
            known[i].names = wouldcopy(platform, known[i].decision);
        } catch (const platform::Error& e) {
            known[i].error = e.what();
        }
    }

    std::vector<PatchStatus> out;
    for (std::size_t i = 0; i < active.size(); ++i) {
        PatchStatus s;
        s.patch = active[i];
        std::string bytes;
        s.markercode = platform.readfile(folder + active[i].marker, bytes).code();
        if (s.markercode == 0) s.marker = readmarkerline(platform::decodetext(bytes));
        s.folderexists = platform.folderexists(active[i].patchfolder);
        s.error = known[i].error;
        std::optional<Lookalikes> lookalikes;  // made when first needed
        for (const Planned& e : known[i].decision.entries) {
            if (!meanstowrite(e.fate)) continue;
            ++s.names;
            platform::FileFacts source, target;
            const Decision& d = known[i].decision;
            const std::string targetpath = d.target(e), sourcepath = d.source(e);
            if (!platform.filefacts(targetpath, target).ok()) {
                s.missing.push_back(e.name);
                continue;
            }
            (void)platform.filefacts(sourcepath, source);  // a missing source is no copy
            if (!lookalikes) lookalikes.emplace(platform, folder, active[i].name);
            if (stillthecopy(platform, sourcepath, source, targetpath, target,
                             lookalikes->doubt(e.name, target))) {
                ++s.intact;
                continue;
            }
            ChangedName c{e.name, {}};
            std::string key = namekey(platform, e.name);
            for (std::size_t j = 0; j < active.size() && c.holder.empty(); ++j) {
                if (j == i) continue;
                auto other = known[j].names.find(key);
                if (other == known[j].names.end()) continue;
                if (stillthecopy(platform, known[j].decision.source(*other->second), targetpath))
                    c.holder = active[j].name;
            }
            s.changed.push_back(std::move(c));
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace vantelo::store
