#include "cli/switchverb.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/exitcodes.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "store/switching.h"

namespace vantelo::cli {

CLI::App* declare(CLI::App& app, SwitchWords& words) {
    const bool on = words.direction == store::Direction::on;
    CLI::App* verb = app.add_subcommand(
        on ? "on" : "off",
        on ? "copy the patch folder's files into its parent folder and write the marker "
             "PATCH.act there"
           : "delete the patch's names from its parent folder, where they still hold its "
             "copies, and the marker");
    addfolder(*verb, words.folder);
    addcautious(*verb, words.cautious);
    return verb;
}

int run(platform::Platform& platform, const SwitchWords& words) {
    // Only a person at a terminal sees progress: scripts get the same lines as ever.
    Progress progress(platform.stderristerminal(), writestderr, steadyseconds);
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
    store::SwitchReport report =
        store::switchpatch(platform, words.folder, words.direction, words.cautious, show, options);
    progress.clear();
    return report.fails.empty() && report.changed.empty() ? exit_ok : exit_failed;
}

}  // namespace vantelo::cli
