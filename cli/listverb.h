// list: the plain files matching a mask, as listfiles gives them.
#pragma once

#include <string>

#include "platform/platform.h"

namespace CLI {
class App;
}

namespace vantelo::cli {

struct ListWords {
    std::string mask;
    bool operator==(const ListWords&) const = default;
};

CLI::App* declare(CLI::App& app, ListWords& words);
int run(platform::Platform& platform, const ListWords& words);

}  // namespace vantelo::cli
