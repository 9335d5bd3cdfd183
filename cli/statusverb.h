// status: the active patches of the current folder, and whether their files are intact.
#pragma once

#include "platform/platform.h"

namespace CLI {
class App;
}

namespace vantelo::cli {

struct StatusWords {
    bool cautious = true;
    bool json = false;
    bool operator==(const StatusWords&) const = default;
};

CLI::App* declare(CLI::App& app, StatusWords& words);
int run(platform::Platform& platform, const StatusWords& words);

}  // namespace vantelo::cli
