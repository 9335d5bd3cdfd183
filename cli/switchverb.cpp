/*
 * Declares the on and off subcommands and carries out the one that was parsed. declare() binds the
 * command line to a SwitchWords; run() hands those words to store::switchpatch with callbacks for
 * messages, waiting, progress and consent, then turns the report into an exit code. Messages go to
 * standard output, progress and waiting notices to standard error.
 */
#include "cli/switchverb.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>

#include "cli/exitcodes.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "platform/interrupt.h"
#include "store/switching.h"
#include "store/texts.h"

namespace vantelo::cli {

// `words.direction` must be set before the call, as it picks the name, the help and the options.
// CLI11 writes into `words` while parsing, so it must outlive `app`'s parse.
CLI::App* declare(CLI::App& app, SwitchWords& words) {
    const bool on = words.direction == store::Direction::on;
    CLI::App* verb = app.add_subcommand(
        on ? "on" : "off",
        on ? "copy the patch folder's files into its parent folder, keeping what they replace, "
             "and write the marker PATCH.act there"
           : "delete the patch's names from its parent folder, where they still hold its "
             "copies, give back what its 'on' replaced, and delete the marker");
    addfolder(*verb, words.folder);
    addcautious(*verb, words.cautious);
    if (!on)
        verb->add_flag("--force", words.force,
                       "turn off a patch that is not turned on (no marker): deletes every file "
                       "of the game folder that equals one of its files");
    return verb;
}

int run(platform::Platform& platform, const SwitchWords& words) {
    // Only a person at a terminal sees progress: scripts get the same lines as ever.
    Progress progress(platform.stderristerminal(), writestderr, steadyseconds);
    // Clearing first keeps a message off the progress line; flushing keeps it in order with what
    // standard error shows next.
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
    options.progress = [&progress](store::Phase phase, std::size_t done, std::size_t total) {
        progress.update(phase, done, total);
    };
    // Nobody is asked: --force, given beforehand, is the answer to any question.
    options.confirm = [&words](const std::string&) { return words.force; };
    // Ctrl+C asks the switch to stop: before its commit it puts everything back.
    static std::atomic<bool> stop{false};
    // The flag is static because the handlers stay in place after run() returns.
    platform::stoponinterrupt(stop);
    options.stop = &stop;
    store::SwitchReport report =
        store::switchpatch(platform, words.folder, words.direction, words.cautious, show, options);
    progress.clear();
    if (report.stopped) {
        printerror("vantelo-cli: stopped; the game folder is as it was before the switch\n");
        return exit_stopped;
    }
    if (report.declined) {
        printerror("vantelo-cli: " + store::notturnedon(words.folder) + " (no marker); " +
                   store::notonrisk + ". Give --force to go on.\n");
        return exit_error;
    }
    return report.incomplete() ? exit_failed : exit_ok;
}

}  // namespace vantelo::cli
