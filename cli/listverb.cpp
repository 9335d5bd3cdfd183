/*
 * Declares the list verb, whose MASK lands in words.mask during parsing, and runs it: the names
 * listfiles finds are printed one to a line in the order given. No match prints nothing and still
 * ends with exit_ok.
 */
#include "cli/listverb.h"

#include <CLI/CLI.hpp>

#include "cli/exitcodes.h"
#include "cli/output.h"
#include "store/listing.h"

namespace vantelo::cli {

CLI::App* declare(CLI::App& app, ListWords& words) {
    CLI::App* verb =
        app.add_subcommand("list", "the plain files matching MASK, lower case, sorted");
    verb->add_option("MASK", words.mask, "such as 'multi/*.act'")->required();
    return verb;
}

int run(platform::Platform& platform, const ListWords& words) {
    store::StringList names = store::listfiles(platform, words.mask);
    for (const std::string& name : names.items()) printline(name);
    return exit_ok;
}

}  // namespace vantelo::cli
