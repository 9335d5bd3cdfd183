// conflicts: the names that two or more patch folders would write into one target folder.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace CLI {
class App;
}

namespace vantelo::cli {

struct ConflictsWords {
    std::vector<std::string> folders;  // empty: the current folder's candidates
    bool cautious = true;
    bool json = false;
    bool operator==(const ConflictsWords&) const = default;
};

CLI::App* declare(CLI::App& app, ConflictsWords& words);
int run(platform::Platform& platform, const ConflictsWords& words);

}  // namespace vantelo::cli
