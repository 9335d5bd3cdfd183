#include "store/switching.h"

#include <set>
#include <string_view>

#include "platform/errors.h"
#include "platform/paths.h"
#include "store/marker.h"
#include "store/patchfolder.h"
#include "store/patchnames.h"
#include "store/samecopy.h"
#include "store/texts.h"

namespace vantelo::store {

namespace {

// Off: a target changed since the decision (a game that saves while the switch runs) is
// looked at again; false where it is no longer the patch's copy.
bool stillfordeletion(platform::Platform& platform, const Decision& decision,
                      const DecidedName& e) {
    platform::FileFacts now;
    if (!platform.filefacts(decision.realtarget(e), now).ok()) return true;  // nothing to lose
    if (now.kind == platform::FileKind::file && now.size == e.size && now.writetime == e.writetime)
        return true;
    platform::FileFacts source;
    const std::string sourcepath = decision.source(e);
    return platform.filefacts(sourcepath, source).ok() &&
           stillthecopy(platform, sourcepath, source, decision.realtarget(e), now, true);
}

std::string changedline(const DecidedName& e) {
    return e.holder.empty() ? e.name : e.name + " (also in active " + e.holder + ")";
}

// One decided name. A failure counts only where the file was there to copy or delete.
void carryout(platform::Platform& platform, const Decision& decision, const DecidedName& e,
              const MessageSink& show, SwitchReport& report, std::vector<std::string>& left) {
    switch (e.fate) {
    case Fate::critical: show(skipmessage(e.name)); break;
    case Fate::new_:
    case Fate::replaces:
        if (platform::Status copied = platform.copyfile(decision.source(e), decision.realtarget(e));
            !copied.ok() && platform.fileexists(decision.source(e)))
            report.fail(e.name, Reason::of(copied));
        break;
    case Fate::deletes:
        if (!stillfordeletion(platform, decision, e)) {
            report.changed.push_back(e.name);
            left.push_back(e.name);
        } else if (platform::Status deleted = platform.deletefile(decision.realtarget(e));
                   !deleted.ok() && platform.fileexists(decision.target(e))) {
            report.fail(e.name, Reason::of(deleted));
        }
        break;
    case Fate::fails: report.fail(e.name, e.reason); break;
    case Fate::changed:
        report.changed.push_back(e.name);
        left.push_back(changedline(e));
        break;
    case Fate::missing: report.missing.push_back(e.name); break;
    case Fate::climbs:
    case Fate::folder:
    case Fate::absent: break;
    }
}

// Off: the marker goes whatever became of the names; one that stays is a failure.
void deletemarker(platform::Platform& platform, const Decision& decision, SwitchReport& report) {
    const std::string name = markername(decision.patchfolder);
    switch (decision.markerfate) {
    case MarkerFate::fails: report.fail(name, decision.markerreason); break;
    case MarkerFate::deletes:
        if (platform::Status deleted = platform.deletefile(decision.marker);
            !deleted.ok() && platform.fileexists(decision.marker))
            report.fail(name, Reason::of(deleted));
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
    SwitchReport report;
    // A Turn ON cut off before it ended left no marker, only its record: told at the next
    // switch into the folder, but for the patch that this switch settles.
    const std::string own(platform::basename(folder));
    for (const std::string& patch : interruptedpatches(platform, targetfolder(folder))) {
        if (platform.compare(patch, own) == 0) continue;
        report.interrupted.push_back(patch);
        show(interruptedmessage(patch));
    }
    const Decision decision = decide(platform, folder, direction, cautious);
    if (!decision.refusal.empty()) throw PatchFolderError(decision.refusal);
    if (decision.asksfirst() && !(options.confirm && options.confirm(notonquestion(folder)))) {
        report.declined = true;
        return report;
    }
    // What a killed run left in the subfolders it wrote into; the held folder is swept.
    std::set<std::string> swept;
    for (const DecidedName& e : decision.entries) {
        if (!changestarget(e.fate)) continue;
        std::string_view name = e.name;
        const std::size_t cut = name.size() - platform::lastpart(name).size();
        if (cut == 0) continue;
        const std::string sub = decision.targetfolder + std::string(name.substr(0, cut));
        if (swept.insert(namekey(platform, sub)).second) platform.sweepfolder(sub);
    }
    const std::string pending = pendingpath(folder);
    // The record only tells; a switch that cannot write it goes on without it.
    if (direction == Direction::on)
        (void)platform.writefile(pending, "turning on " + folder + "\r\n");

    std::vector<std::string> left;
    const std::size_t total = decision.entries.size();
    if (options.progress) options.progress(Phase::committing, 0, total);
    for (std::size_t i = 0; i < total; ++i) {
        carryout(platform, decision, decision.entries[i], show, report, left);
        if (options.progress) options.progress(Phase::committing, i + 1, total);
    }

    if (direction == Direction::off) {
        deletemarker(platform, decision, report);
        report.foldermissing = !decision.folderexists;
        if (platform.fileexists(pending)) (void)platform.deletefile(pending);
    }
    if (!report.fails.empty()) show(failuresummary(direction, report.fails, report.reasons));
    if (!left.empty()) show(changedsummary(left));
    if (!report.missing.empty()) show(missingsummary(report.missing));
    if (report.foldermissing) show(foldermissingmessage(folder));

    if (direction == Direction::on) {
        // Written whatever its decided fate: a marker that cannot be written raises the
        // platform's error, as it always has, and the record stays to tell it later.
        if (decision.markerrefused())
            throw platform::InOutError(platform::error_access_denied, words(decision.markerreason));
        markactive(platform, decision.marker);
        (void)platform.deletefile(pending);
    }
    return report;
}

}  // namespace vantelo::store
