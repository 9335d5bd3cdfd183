#include "store/switching.h"

#include "platform/errors.h"
#include "store/marker.h"
#include "store/patchfolder.h"
#include "store/texts.h"

namespace vantelo::store {

namespace {

// One decided name. A failure counts only where the file was there to copy or delete.
void carryout(platform::Platform& platform, const Decision& decision, const Planned& e,
              const MessageSink& show, SwitchReport& report) {
    switch (e.fate) {
    case Fate::critical: show(skipmessage(e.name)); break;
    case Fate::new_:
    case Fate::replaces:
        if (!platform.copyfile(decision.source(e), decision.realtarget(e))) {
            int code = platform.lasterror();
            if (platform.fileexists(decision.source(e))) report.fail(e.name, failurereason(code));
        }
        break;
    case Fate::deletes:
        if (!platform.deletefile(decision.realtarget(e))) {
            int code = platform.lasterror();
            if (platform.fileexists(decision.target(e))) report.fail(e.name, failurereason(code));
        }
        break;
    case Fate::fails: report.fail(e.name, e.reason); break;
    case Fate::changed: report.changed.push_back(e.name); break;
    case Fate::climbs:
    case Fate::folder:
    case Fate::missing:
    case Fate::absent: break;
    }
}

// Off: the marker goes whatever became of the names; one that stays is a failure.
void deletemarker(platform::Platform& platform, const Decision& decision, SwitchReport& report) {
    const std::string name = markername(decision.patchfolder);
    switch (decision.markerfate) {
    case MarkerFate::fails: report.fail(name, decision.markerreason); break;
    case MarkerFate::deletes:
        if (!platform.deletefile(decision.marker)) {
            int code = platform.lasterror();
            if (platform.fileexists(decision.marker)) report.fail(name, failurereason(code));
        }
        break;
    default: break;
    }
}

}  // namespace

SwitchReport switchpatch(platform::Platform& platform, const std::string& patchfolder,
                         Direction direction, bool cautious, const MessageSink& show,
                         const SwitchOptions& options) {
    const std::string folder = trimpatchfolder(patchfolder);
    if (std::string why = patchfolderrefusal(folder); !why.empty()) throw PatchFolderError(why);
    // Held from before the decision to after the marker, so that another run's switch
    // into the same folder comes wholly before or after this one.
    const auto hold = platform.holdfolder(targetfolder(folder), options.waiting);
    const Decision decision = decide(platform, folder, direction, cautious);
    if (!decision.refusal.empty()) throw PatchFolderError(decision.refusal);
    SwitchReport report;
    const std::size_t total = decision.entries.size();
    if (options.progress) options.progress(0, total);
    for (std::size_t i = 0; i < total; ++i) {
        carryout(platform, decision, decision.entries[i], show, report);
        if (options.progress) options.progress(i + 1, total);
    }

    if (direction == Direction::off) deletemarker(platform, decision, report);
    if (!report.fails.empty()) show(failuresummary(direction, report.fails, report.reasons));
    if (!report.changed.empty()) show(changedsummary(report.changed));

    // Written whatever its decided fate: a marker that cannot be written raises the
    // platform's error, as it always has.
    if (direction == Direction::on) markactive(platform, decision.marker);
    return report;
}

}  // namespace vantelo::store
