// The real platform under the fault injector, with what a test must choose itself: the
// program's path, the command line and the clock.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tests/support/faultyplatform.h"

namespace vantelo::testing {

// The real platform a TestPlatform wraps: a base, made before the fault injector around
// it and gone after it, so that the injector can still take back the step hook it set.
struct RealPlatform {
    std::unique_ptr<platform::Platform> real = [] {
        static char name[] = "vantelo";
        static char* argv[] = {name, nullptr};
        return platform::makeplatform(1, argv);
    }();
};

class TestPlatform : private RealPlatform, public FaultyPlatform {
public:
    // `program` is the executable's full path, so its folder is the program folder.
    explicit TestPlatform(std::string program = "/opt/game/multi/vantelo")
        : FaultyPlatform(*real), program(std::move(program)) {}

    std::string program;
    std::vector<std::string> args;  // the words after the program's name
    // A day and a month that differ, so that a swap of the two shows.
    platform::LocalTime clock{2004, 3, 21, 14, 5, 9};

    std::string programpath() override { return program; }
    int argcount() override { return static_cast<int>(args.size()); }
    std::string argument(int index) override {
        if (index == 0) return program;
        if (index < 1 || index > argcount()) return {};
        return args[static_cast<std::size_t>(index - 1)];
    }
    platform::LocalTime now() override { return clock; }
};

}  // namespace vantelo::testing
