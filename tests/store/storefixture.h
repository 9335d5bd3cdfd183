// What the store tests share: the real platform under a fault injector, with the program
// path and the clock chosen by the test, and a game folder in a real temporary folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/patchstore.h"
#include "tests/support/faultyplatform.h"
#include "tests/support/tempdir.h"

namespace vantelo::testing {

inline platform::Platform& realplatformforstore() {
    static std::unique_ptr<platform::Platform> real = platform::makeplatform(0, nullptr);
    return *real;
}

class StorePlatform : public FaultyPlatform {
public:
    StorePlatform() : FaultyPlatform(realplatformforstore()) {}

    std::string program = "/opt/game/multi/vantelo";
    platform::LocalTime clock{2004, 3, 21, 14, 5, 9};

    std::string programpath() override { return program; }
    platform::LocalTime now() override { return clock; }
};

// Records the messages that switching shows, in order.
struct Shown {
    std::vector<std::string> texts;
    store::MessageSink sink() {
        return [this](const std::string& t) { texts.push_back(t); };
    }
};

// A game folder: multi/ is the target, multi/mypatch/ the patch folder.
class GameFolder {
public:
    std::string patch() const { return dir.str() + "multi/mypatch"; }
    void patchfile(const std::string& name, const std::string& content = "new") {
        dir.file("multi/mypatch/" + name, content);
    }
    void targetfile(const std::string& name, const std::string& content = "old") {
        dir.file("multi/" + name, content);
    }
    void list(const std::string& bytes) { dir.file("multi/mypatch/patchfilelist.txt", bytes); }
    bool intarget(const std::string& name) const { return dir.exists("multi/" + name); }
    store::SwitchReport run(store::Direction d, bool cautious = true,
                            const std::string& folder = {}) {
        return store::switchpatch(p, folder.empty() ? patch() : folder, d, cautious,
                                  shown.sink());
    }

    StorePlatform p;
    TempDir dir;
    Shown shown;
};

inline std::string skiptext(const std::string& name) {
    return "Not processing file: " + name +
           " uncheck \"Do not overwrite critical RB files if you want this file processed. "
           "It may render your game unusable...";
}

}  // namespace vantelo::testing
