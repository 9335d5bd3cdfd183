// vantelo-cli: the switching and the listing of the window program for scripts, launchers
// and patch authors, and what a switch would do or has done, read-only.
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

int main(int argc, char** argv) {
    using namespace vantelo;
    auto platform = platform::makeplatform(argc, argv);
    std::vector<std::string> words;
    for (int i = 1; i <= platform->argcount(); ++i) words.push_back(platform->argument(i));

    cli::Command command;
    if (int status = cli::parsecommandline(words, command); status >= 0) return status;
    try {
        return std::visit([&](const auto& verb) { return cli::run(*platform, verb); }, command);
    } catch (const std::exception& e) {
        cli::printerror(store::errorboxtext(e.what()) + "\n");
        return cli::exit_error;
    }
}
