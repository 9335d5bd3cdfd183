// The verbs of vantelo-cli; each returns the process's exit status and may raise the
// program's errors, which main() reports.
#pragma once

#include "platform/platform.h"
#include "store/cli/commandline.h"

namespace vantelo::cli {

int switchverb(platform::Platform& platform, const Command& command);     // on, off
int listverb(platform::Platform& platform, const Command& command);       // list
int planverb(platform::Platform& platform, const Command& command);       // plan
int statusverb(platform::Platform& platform, const Command& command);     // status
int conflictsverb(platform::Platform& platform, const Command& command);  // conflicts

}  // namespace vantelo::cli
