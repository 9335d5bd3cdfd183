// The command line of vantelo-cli: the verb and its words. Each verb declares its own words
// in its own file; this reads the line once they are all declared.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "cli/conflictsverb.h"
#include "cli/listverb.h"
#include "cli/planverb.h"
#include "cli/statusverb.h"
#include "cli/switchverb.h"

namespace vantelo::cli {

// The words of the one verb given.
using Command = std::variant<SwitchWords, ListWords, PlanWords, StatusWords, ConflictsWords>;

// Reads the words after the program's name. Returns -1 with `command` filled when there is
// work to do; otherwise the exit status, having printed the help or version on standard
// output, or the fault and a hint on standard error.
int parsecommandline(const std::vector<std::string>& words, Command& command);

}  // namespace vantelo::cli
