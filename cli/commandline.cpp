#include "cli/commandline.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>

#include "cli/exitcodes.h"
#include "cli/helpformat.h"
#include "cli/output.h"
#include "platform/console.h"
#include "version.h"

namespace vantelo::cli {

namespace {

const char* const description =
    "vantelo-cli: turns a game's add-on patches on and off, and tells before and after a "
    "switch what it does. It works in the current folder, which it keeps: relative paths "
    "start there, and status and conflicts look there. (The window program works in its "
    "own folder instead.)\n"
    "Exit status: 0 all handled (or nothing found), 1 something could not be done, would "
    "fail, is not intact or conflicts, 2 an error ended the operation, 64 a usage error.\n"
    "Names are written to a console (a Windows console too) as the characters they are, and "
    "to a file or a pipe as UTF-8.";

// A verb as declared: its subcommand, and its words once they are read.
struct Declared {
    CLI::App* app;
    std::function<Command()> words;
};

template <class Words>
void add(CLI::App& app, Words& words, std::vector<Declared>& verbs) {
    verbs.push_back({declare(app, words), [&words] { return Command(words); }});
}

}  // namespace

int parsecommandline(const std::vector<std::string>& words, Command& command) {
    CLI::App app(description, "vantelo-cli");
    // Before the verbs: each takes its parent's.
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_version_flag("--version", VANTELO_VERSION);
    app.require_subcommand(1);

    // In the order the help lists them.
    SwitchWords on, off;
    off.direction = store::Direction::off;
    ListWords list;
    PlanWords plan;
    StatusWords status;
    ConflictsWords conflicts;
    std::vector<Declared> verbs;
    add(app, on, verbs);
    add(app, off, verbs);
    add(app, list, verbs);
    add(app, plan, verbs);
    add(app, status, verbs);
    add(app, conflicts, verbs);

    // CLI11 would call a mistyped verb a missing one.
    if (!words.empty() && !words[0].starts_with('-') &&
        std::none_of(verbs.begin(), verbs.end(),
                     [&](const Declared& v) { return v.app->get_name() == words[0]; })) {
        printerror("vantelo-cli: unknown verb '" + words[0] + "'\n" +
                   "Run 'vantelo-cli --help' for the verbs.\n");
        return exit_usage;
    }
    // No option takes a value: CLI11 would read "--json=0" as the flag turned off, and
    // "--json=0x" too, so that the last of two spellings would win.
    for (std::size_t i = 0; i < words.size() && words[i] != "--"; ++i)
        if (words[i].starts_with("--") && words[i].find('=') != std::string::npos) {
            printerror("vantelo-cli: " + words[i].substr(0, words[i].find('=')) +
                       " takes no value\nRun 'vantelo-cli --help' or 'vantelo-cli VERB --help' "
                       "for more information.\n");
            return exit_usage;
        }
    // CLI11 (2.1) refuses words after "--" once a list of positionals has taken one
    // before it. No option takes a value, so every word after the verb that does not begin
    // with "-" is a positional: they go after the "--", in their order.
    // "++" would end the verb's words for CLI11: a folder of that name is read after a "--".
    std::vector<std::string> ordered = words;
    if (std::find(ordered.begin(), ordered.end(), "--") == ordered.end() &&
        std::find(ordered.begin() + std::min<std::size_t>(1, ordered.size()), ordered.end(),
                  "++") != ordered.end())
        ordered.push_back("--");
    auto dashes = std::find(ordered.begin(), ordered.end(), "--");
    if (dashes != ordered.end() && dashes != ordered.begin()) {
        auto positional = [](const std::string& w) { return w.empty() || w[0] != '-' || w == "-"; };
        auto end = std::stable_partition(ordered.begin() + 1, dashes,
                                         [&](const std::string& w) { return !positional(w); });
        std::rotate(end, dashes, dashes + 1);
    }
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(ordered.rbegin(), ordered.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::Success& e) {
        // --help or --version, on standard output
        std::ostringstream out, err;
        int status = app.exit(e, out, err);
        platform::writetext(stdout, out.str());
        printerror(err.str());
        return status;
    } catch (const CLI::ParseError& e) {
        printerror(std::string("vantelo-cli: ") + e.what() + "\n" +
                   "Run 'vantelo-cli --help' or 'vantelo-cli VERB --help' for more "
                   "information.\n");
        return exit_usage;
    }

    for (const Declared& v : verbs)
        if (v.app->parsed()) command = v.words();
    return -1;
}

}  // namespace vantelo::cli
