#include "store/switching.h"

#include <cstdio>

#include "platform/errors.h"

namespace vantelo::store {

namespace {

std::string skipmessage(const std::string& name) {
    return "Not processing file: " + name +
           " uncheck \"Do not overwrite critical RB files if you want this file processed. "
           "It may render your game unusable...";
}

std::string failuresummary(Direction direction, const std::vector<std::string>& failed) {
    constexpr std::size_t shown = 20;
    std::string text = direction == Direction::on ? "Some files could not be copied:"
                                                  : "Some files could not be deleted:";
    for (std::size_t i = 0; i < failed.size() && i < shown; ++i) text += "\n" + failed[i];
    if (failed.size() > shown)
        text += "\n... and " + std::to_string(failed.size() - shown) + " more";
    return text;
}

// One planned name. A failure counts only where the file was there to copy or delete.
void carryout(platform::Platform& platform, const Planned& e, const MessageSink& show,
              SwitchReport& report) {
    switch (e.fate) {
    case Fate::critical:
        show(skipmessage(e.name));
        break;
    case Fate::copy:
        if (!copyover(platform, e.source, e.target)) report.failed.push_back(e.name);
        break;
    case Fate::remove:
        if (!platform.deletefile(e.target) && platform.fileexists(e.target))
            report.failed.push_back(e.name);
        break;
    case Fate::climbs:
    case Fate::nosource:
    case Fate::notarget:
        break;
    }
}

}  // namespace

bool copyover(platform::Platform& platform, const std::string& source, const std::string& target) {
    // Trying the copy first spares the existence test on the common path; a source that
    // is missing or a folder fails the copy and is then told apart from a real failure.
    return platform.copyfile(source, target) || !platform.fileexists(source);
}

std::string nowstamp(platform::Platform& platform) {
    platform::LocalTime t = platform.now();
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d--%02d-%02d-%02d", t.year, t.day, t.month,
                  t.hour, t.minute, t.second);
    return text;
}

void markactive(platform::Platform& platform, const std::string& markerpath) {
    std::string line = "patch activated from path:" + markerpath + " at time:" +
                       nowstamp(platform) + "\r\n";
    if (int code = platform.writefile(markerpath, line)) throw platform::InOutError(code);
}

SwitchReport switchpatch(platform::Platform& platform, const std::string& patchfolder,
                         Direction direction, bool cautious, const MessageSink& show,
                         const SwitchOptions& options) {
    const Decision plan = decide(platform, patchfolder, direction, cautious);
    SwitchReport report;
    const std::size_t total = plan.entries.size();
    if (options.progress) options.progress(0, total);
    for (std::size_t i = 0; i < total; ++i) {
        carryout(platform, plan.entries[i], show, report);
        if (options.progress) options.progress(i + 1, total);
    }

    if (!report.failed.empty()) show(failuresummary(direction, report.failed));

    if (direction == Direction::on)
        markactive(platform, plan.marker);
    else if (platform.fileexists(plan.marker))
        platform.deletefile(plan.marker);
    return report;
}

}  // namespace vantelo::store
