// The subcommands of vantelo-bench; each returns the process's exit status.
#pragma once

#include <string>
#include <vector>

namespace vantelo::bench {

using Args = std::vector<std::string>;

// Store operations on the real platform: on, off, list, scan.
int runstore(int argc, char** argv, const Args& args);
// Fixture trees: files, big, folders, listed.
int makefixture(const Args& args);
// measure [--cwd DIR] -- COMMAND ARGS...
int measure(const Args& args);

}  // namespace vantelo::bench
