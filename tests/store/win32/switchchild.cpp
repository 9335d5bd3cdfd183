// A switch in a process of its own, for the tests that kill one half-way or run two at once:
//   switchchild PATCH on|off STEP NAME STOPPED RESUME WAITING
// When the copy or write of the file NAME (its path's last part; NAME#N: the Nth time)
// reaches STEP (filling, closing, placing, placed; none: never) it sets the event named
// STOPPED and waits until RESUME is set, or until it is killed there. When
// it has waited a second for the folder it sets WAITING. Exit status 0 when the switch
// ended, 2 when it raised an error, 3 on a usage error.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/steps.h"
#include "store/patchstore.h"

namespace {

using vantelo::platform::Step;

Step stopat;
bool armed = false;
std::string name;
int nth = 1;
HANDLE stopped, resume;

// Lets every step go on; the one asked for waits first.
vantelo::platform::Status hook(Step at, std::string_view target) {
    if (!armed || at != stopat || target.size() <= name.size() ||
        target.substr(target.size() - name.size()) != name ||
        (target[target.size() - name.size() - 1] != '\\' &&
         target[target.size() - name.size() - 1] != '/'))
        return {};
    if (--nth > 0) return {};
    armed = false;
    SetEvent(stopped);
    WaitForSingleObject(resume, INFINITE);
    return {};
}

HANDLE event(const char* name) { return CreateEventA(nullptr, TRUE, FALSE, name); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) return 3;
    const char* step = argv[3];
    if (!std::strcmp(step, "filling"))
        stopat = Step::filling;
    else if (!std::strcmp(step, "closing"))
        stopat = Step::closing;
    else if (!std::strcmp(step, "placing"))
        stopat = Step::placing;
    else if (!std::strcmp(step, "placed"))
        stopat = Step::placed;
    else if (std::strcmp(step, "none"))
        return 3;
    armed = std::strcmp(step, "none") != 0;
    name = argv[4];
    if (std::size_t hash = name.find('#'); hash != std::string::npos) {
        nth = std::atoi(name.c_str() + hash + 1);
        name.resize(hash);
    }
    stopped = event(argv[5]);
    resume = event(argv[6]);
    HANDLE waiting = event(argv[7]);
    if (!stopped || !resume || !waiting) return 3;
    auto platform = vantelo::platform::makeplatform(argc, argv);
    platform->setstephook(hook);
    vantelo::store::SwitchOptions options;
    options.waiting = [waiting] { SetEvent(waiting); };
    try {
        vantelo::store::switchpatch(
            *platform, argv[1],
            std::strcmp(argv[2], "off") ? vantelo::store::Direction::on
                                        : vantelo::store::Direction::off,
            true, [](const std::string& text) { std::cout << text << '\n'; }, options);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    return 0;
}
