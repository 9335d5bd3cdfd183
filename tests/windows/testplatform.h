// The real platform with the program path and the command line set by the test, and the
// fault injector of tests/support underneath for the faults root cannot meet.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tests/support/faultyplatform.h"

namespace vantelo::testing {

class TestPlatform : public FaultyPlatform {
public:
    // `program` is the executable's full path, so its folder is the program folder.
    explicit TestPlatform(std::string program, std::vector<std::string> args = {})
        : TestPlatform(realplatform(), std::move(program), std::move(args)) {}

    void setprogram(std::string program) { program_ = std::move(program); }
    void setargs(std::vector<std::string> args) { args_ = std::move(args); }

    std::string programpath() override { return program_; }
    int argcount() override { return static_cast<int>(args_.size()); }
    std::string argument(int index) override {
        if (index == 0) return program_;
        if (index < 1 || index > argcount()) return {};
        return args_[static_cast<std::size_t>(index - 1)];
    }

private:
    TestPlatform(std::unique_ptr<platform::Platform> real, std::string program,
                 std::vector<std::string> args)
        : FaultyPlatform(*real), real_(std::move(real)), program_(std::move(program)),
          args_(std::move(args)) {}

    static std::unique_ptr<platform::Platform> realplatform() {
        static char name[] = "vantelo";
        static char* argv[] = {name, nullptr};
        return platform::makeplatform(1, argv);
    }

    std::unique_ptr<platform::Platform> real_;
    std::string program_;
    std::vector<std::string> args_;
};

}  // namespace vantelo::testing
