// A switch in a process of its own, for the tests that kill one half-way or run two at once:
//   switchchild PATCH on|off STEP NAME STOPPED RESUME WAITING
// When the copy or write of the file NAME (its path's last part) reaches STEP (filling,
// placing, placed; none: never) it sets the event named STOPPED and waits until RESUME is
// set, or until it is killed there. When
// it has waited a second for the folder it sets WAITING. Exit status 0 when the switch
// ended, 2 when it raised an error, 3 on a usage error.
#include <windows.h>

#include <cstring>
#include <iostream>
#include <string>

#include "platform/win32/copysteps.h"
#include "store/patchstore.h"

namespace {

using vantelo::platform::win32::CopyStep;

CopyStep stopat;
bool armed = false;
std::wstring name;
HANDLE stopped, resume;

void hook(CopyStep at, std::wstring_view target) {
    if (!armed || at != stopat || target.size() <= name.size() ||
        target.substr(target.size() - name.size()) != name ||
        (target[target.size() - name.size() - 1] != L'\\' &&
         target[target.size() - name.size() - 1] != L'/'))
        return;
    armed = false;
    SetEvent(stopped);
    WaitForSingleObject(resume, INFINITE);
}

HANDLE event(const char* name) { return CreateEventA(nullptr, TRUE, FALSE, name); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) return 3;
    const char* step = argv[3];
    if (!std::strcmp(step, "filling"))
        stopat = CopyStep::filling;
    else if (!std::strcmp(step, "placing"))
        stopat = CopyStep::placing;
    else if (!std::strcmp(step, "placed"))
        stopat = CopyStep::placed;
    else if (std::strcmp(step, "none"))
        return 3;
    armed = std::strcmp(step, "none") != 0;
    for (const char* c = argv[4]; *c; ++c) name += static_cast<wchar_t>(*c);
    stopped = event(argv[5]);
    resume = event(argv[6]);
    HANDLE waiting = event(argv[7]);
    if (!stopped || !resume || !waiting) return 3;
    vantelo::platform::win32::setcopyhook(hook);
    auto platform = vantelo::platform::makeplatform(argc, argv);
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
