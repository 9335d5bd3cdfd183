/*
 * Runs one switch, on or off, and turns its report into the exit status. switchpatch() calls back
 * into three lambdas, for result lines, for waiting and for progress, which share one Progress
 * object by reference. Result lines and the waiting notice clear the progress display before they
 * print, so that text never lands on a half-drawn one.
 */
#include <cstdio>

#include "store/cli/exitcodes.h"
#include "store/cli/output.h"
#include "store/cli/progress.h"
#include "store/cli/verbs.h"
#include "store/switching.h"

namespace vantelo::cli {

int switchverb(platform::Platform& platform, const Command& command) {
    // Only a person at a terminal sees progress: scripts get the same lines as ever.
    Progress progress(stderristerminal(), writestderr, steadyseconds);
    auto show = [&progress](const std::string& text) {
        progress.clear();
        printline(text);
        std::fflush(stdout);
    };
    store::SwitchOptions options;
    options.waiting = [&progress] {
        progress.clear();
        writestderr("waiting for another switch into the same folder to end\n");
    };
    options.progress = [&progress](std::size_t done, std::size_t total) {
        progress.update(done, total);
    };
    store::SwitchReport report = store::switchpatch(platform, command.folder, command.direction,
                                                    command.cautious, show, options);
    // The last update may still be on display when the switch returns.
    progress.clear();
    return report.failed.empty() && report.left.empty() ? exit_ok : exit_failed;
}

}  // namespace vantelo::cli
