// plan: what on or off would do to each name, told by the switch's own decision; changes
// nothing.
#pragma once

#include <string>

#include "platform/platform.h"
#include "store/decision.h"

namespace CLI {
class App;
}

namespace vantelo::cli {

struct PlanWords {
    store::Direction direction = store::Direction::on;
    std::string folder;
    bool cautious = true;
    bool json = false;
    bool operator==(const PlanWords&) const = default;
};

CLI::App* declare(CLI::App& app, PlanWords& words);
int run(platform::Platform& platform, const PlanWords& words);

}  // namespace vantelo::cli
