// vantelo-cli: the switching and the listing of the window program for scripts, launchers
// and patch authors, and what a switch would do or has done, read-only.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "store/cli/commandline.h"
#include "store/cli/exitcodes.h"
#include "store/cli/verbs.h"

namespace {

using namespace vantelo;

int run(platform::Platform& platform, const cli::Command& command) {
    switch (command.verb) {
    case cli::Verb::on:
    case cli::Verb::off: return cli::switchverb(platform, command);
    case cli::Verb::list: return cli::listverb(platform, command);
    case cli::Verb::plan: return cli::planverb(platform, command);
    case cli::Verb::status: return cli::statusverb(platform, command);
    case cli::Verb::conflicts: return cli::conflictsverb(platform, command);
    }
    return cli::exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
    auto platform = platform::makeplatform(argc, argv);
    std::vector<std::string> words;
    for (int i = 1; i <= platform->argcount(); ++i) words.push_back(platform->argument(i));

    cli::Command command;
    if (int status = cli::parsecommandline(words, command); status >= 0) return status;
    try {
        return run(*platform, command);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", platform::errorboxtext(e.what()).c_str());
        return cli::exit_error;
    }
}
