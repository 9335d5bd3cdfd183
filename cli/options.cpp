/*
 * Binds the words that verbs share to the caller's variables; CLI11 writes through these
 * references while it parses, so the variables must outlive the parse.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

namespace vantelo::cli {

void addfolder(CLI::App& verb, std::string& folder) {
    verb.add_option("PATCH_FOLDER", folder,
                    "the patch folder; its parent is the target folder ('--' before a name "
                    "that begins with '-')")
        ->required();
}

void addcautious(CLI::App& verb, bool& cautious) {
    // The callback runs only when the flag is given; otherwise the caller's initial value stands.
    verb.add_flag_callback(
        "--no-cautious", [&cautious] { cautious = false; },
        "also copy and delete the game's critical default files");
}

void addjson(CLI::App& verb, bool& json) {
    verb.add_flag("--json", json, "print one JSON document instead of lines");
}

}  // namespace vantelo::cli
