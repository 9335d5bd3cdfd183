/*
 * Builds a CLI11 parser with one subcommand for each verb, runs it over the words and leaves the
 * result in the caller's Command. The options are bound by reference to the fields of that
 * Command, so parsing fills them directly; the verb and the direction are settled only afterwards,
 * from the subcommand that was parsed. Before parsing, an unknown verb is turned away and the
 * words around "--" are put in an order CLI11 accepts.
 */
#include "store/cli/commandline.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "store/cli/exitcodes.h"
#include "version.h"

namespace vantelo::cli {

namespace {

const char* const description =
    "vantelo-cli: turns a game's add-on patches on and off, and tells before and after a "
    "switch what it does.\n"
    "Exit status: 0 all handled (or nothing found), 1 something could not be done, would "
    "fail, is not intact or conflicts, 2 an error ended the operation, 64 a usage error.";

// A callback, since the flag's presence has to set the field to false; without it the default of
// Command, true, stands.
void addcautious(CLI::App* verb, Command& command) {
    verb->add_flag_callback(
        "--no-cautious", [&command] { command.cautious = false; },
        "also copy and delete the game's critical default files");
}

void addjson(CLI::App* verb, Command& command) {
    verb->add_flag("--json", command.json, "print one JSON document instead of lines");
}

// Several verbs bind the same field, which is harmless because a run parses exactly one of them.
void addfolder(CLI::App* verb, Command& command) {
    verb->add_option("PATCH_FOLDER", command.folder,
                     "the patch folder; its parent is the target folder ('--' before a name "
                     "that begins with '-')")
        ->required();
}

}  // namespace

int parsecommandline(const std::vector<std::string>& words, Command& command) {
    CLI::App app(description, "vantelo-cli");
    app.set_version_flag("--version", VANTELO_VERSION);
    app.require_subcommand(1);

    struct VerbApp {
        CLI::App* app;
        Verb verb;
    };
    // Pairs each subcommand with its verb, for the check of mistyped verbs and for finding the
    // parsed one; `app` owns the subcommands.
    std::vector<VerbApp> verbs;

    for (auto [name, verb, text] :
         {std::tuple{"on", Verb::on, "copy the patch folder's files into its parent folder and "
                                     "write the marker PATCH.act there"},
          std::tuple{"off", Verb::off, "delete the patch's names from its parent folder, where "
                                       "they still hold its copies, and the marker"}}) {
        CLI::App* sub = app.add_subcommand(name, text);
        addfolder(sub, command);
        addcautious(sub, command);
        verbs.push_back({sub, verb});
    }

    CLI::App* list =
        app.add_subcommand("list", "the plain files matching MASK, lower case, sorted");
    list->add_option("MASK", command.mask, "such as 'multi/*.act'")->required();
    verbs.push_back({list, Verb::list});

    CLI::App* plan = app.add_subcommand(
        "plan", "what 'on' or 'off' would do to each name, changing nothing");
    // Bound by reference, so it has to live until the parse below; it becomes a store::Direction
    // only after that.
    std::string direction;
    plan->add_option("DIRECTION", direction, "on or off")
        ->required()
        ->check(CLI::IsMember({"on", "off"}));
    addfolder(plan, command);
    addcautious(plan, command);
    addjson(plan, command);
    verbs.push_back({plan, Verb::plan});

    CLI::App* status = app.add_subcommand(
        "status", "the active patches of the current folder and whether their files are intact");
    addcautious(status, command);
    addjson(status, command);
    verbs.push_back({status, Verb::status});

    CLI::App* conflicts = app.add_subcommand(
        "conflicts", "the names that two or more patch folders would write");
    // Not required: with no folder given the list stays empty, which stands for the candidates.
    conflicts->add_option("PATCH_FOLDER", command.folders,
                          "patch folders; by default the current folder's candidates");
    addcautious(conflicts, command);
    addjson(conflicts, command);
    verbs.push_back({conflicts, Verb::conflicts});

    // CLI11 would call a mistyped verb a missing one.
    if (!words.empty() && !words[0].starts_with('-') &&
        std::none_of(verbs.begin(), verbs.end(),
                     [&](const VerbApp& v) { return v.app->get_name() == words[0]; })) {
        std::cerr << "vantelo-cli: unknown verb '" << words[0] << "'\n"
                  << "Run 'vantelo-cli --help' for the verbs.\n";
        return exit_usage;
    }
    // CLI11 (2.1) refuses words after "--" once a list of positionals has taken one
    // before it. No option takes a value, so every word after the verb that does not begin
    // with "-" is a positional: they go after the "--", in their order.
    std::vector<std::string> ordered = words;
    auto dashes = std::find(ordered.begin(), ordered.end(), "--");
    // A leading "--" is left alone: there is no verb before it, and the range from begin() + 1 to
    // it would be invalid.
    if (dashes != ordered.end() && dashes != ordered.begin()) {
        auto positional = [](const std::string& w) {
            return w.empty() || w[0] != '-' || w == "-";
        };
        // Options move ahead of positionals, each group in its own order, and the rotation then
        // puts "--" between them. So "conflicts a --json -- -b" first becomes "conflicts --json a
        // -- -b", then "conflicts --json -- a -b".
        auto end = std::stable_partition(ordered.begin() + 1, dashes,
                                         [&](const std::string& w) { return !positional(w); });
        std::rotate(end, dashes, dashes + 1);
    }
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(ordered.rbegin(), ordered.rend());
    try {
        // Success derives from ParseError, so its handler has to come first; otherwise --help
        // would be reported as a usage error.
        app.parse(reversed);
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help or --version, on standard output
    } catch (const CLI::ParseError& e) {
        std::fflush(stdout);
        std::cerr << "vantelo-cli: " << e.what() << "\n"
                  << "Run 'vantelo-cli --help' or 'vantelo-cli VERB --help' for more "
                     "information.\n";
        return exit_usage;
    }

    // The parse throws unless exactly one subcommand was given, so one entry matches here.
    for (const VerbApp& v : verbs) {
        if (v.app->parsed()) command.verb = v.verb;
    }
    // For "on" and "plan on" the default direction of Command already holds.
    if (command.verb == Verb::off || (command.verb == Verb::plan && direction == "off"))
        command.direction = store::Direction::off;
    // Negative, because main() takes any value from 0 up as the exit status and stops.
    return -1;
}

}  // namespace vantelo::cli
