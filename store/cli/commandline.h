// The command line of vantelo-cli: every verb's words, read in one place.
#pragma once

#include <string>
#include <vector>

#include "store/switching.h"

namespace vantelo::cli {

enum class Verb { on, off, list, plan, status, conflicts };

struct Command {
    Verb verb = Verb::on;
    store::Direction direction = store::Direction::on;  // on, off and plan
    std::string folder;                                 // on, off and plan
    std::vector<std::string> folders;                   // conflicts; empty: the candidates
    std::string mask;                                   // list
    bool cautious = true;
    bool json = false;
};

// Reads the words after the program's name. Returns -1 with `command` filled when there is
// work to do; otherwise the exit status, having printed the help or version on standard
// output, or the fault and a hint on standard error.
int parsecommandline(const std::vector<std::string>& words, Command& command);

}  // namespace vantelo::cli
