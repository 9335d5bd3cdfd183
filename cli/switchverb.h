// on and off: the switch itself, each message the window would show on standard output.
#pragma once

#include <string>

#include "platform/platform.h"
#include "store/decision.h"

namespace CLI {
class App;
}

namespace vantelo::cli {

struct SwitchWords {
    store::Direction direction = store::Direction::on;
    std::string folder;
    bool cautious = true;
    bool force = false;  // off: go on with a patch that is not turned on
    bool operator==(const SwitchWords&) const = default;
};

// Declares the verb of `words.direction` ("on" or "off") with its words.
CLI::App* declare(CLI::App& app, SwitchWords& words);
int run(platform::Platform& platform, const SwitchWords& words);

}  // namespace vantelo::cli
