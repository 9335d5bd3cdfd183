// vantelo-cli: the switching and the listing of the window program for scripts, launchers
// and patch authors, and what a switch would do or has done, read-only.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "cli/commandline.h"
#include "cli/exitcodes.h"
#include "cli/output.h"
#include "platform/errors.h"
#include "store/texts.h"

namespace {

// What the verb did stands where it switched; standard output that could not be written
// (its reader gone) is told on standard error at the end, and ends a verb whose output is
// all it does with an error.
int finished(int status, const vantelo::cli::Command& command) {
    using namespace vantelo::cli;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    printerror("vantelo-cli: standard output could not be written\n");
    return std::holds_alternative<SwitchWords>(command) ? status : std::max(status, exit_error);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantelo;
#ifdef SIGPIPE
    // A reader that goes away (`| head -1`) must not end a switch half-way: the write
    // fails instead, and finished() tells it.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    auto platform = platform::makeplatform(argc, argv);
    std::vector<std::string> words;
    for (int i = 1; i <= platform->argcount(); ++i) words.push_back(platform->argument(i));

    cli::Command command;
    if (int status = cli::parsecommandline(words, command); status >= 0) return status;
    int status;
    try {
        status = std::visit([&](const auto& verb) { return cli::run(*platform, verb); }, command);
    } catch (const std::exception& e) {
        cli::printerror(store::errorboxtext(e.what()) + "\n");
        status = cli::exit_error;
    }
    return finished(status, command);
}
