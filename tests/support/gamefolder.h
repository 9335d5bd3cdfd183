// A game folder for the store's tests in a real temporary folder: multi/ is the target,
// multi/mypatch/ the patch folder; the messages a switch shows are recorded in order.
#pragma once

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "store/patchstore.h"
#include "store/texts.h"
#include "tests/support/tempdir.h"
#include "tests/support/testplatform.h"

namespace vantelo::testing {

// The reasons of a report as the user reads them.
inline std::vector<std::string> words(const std::vector<store::Reason>& reasons) {
    std::vector<std::string> out;
    for (store::Reason r : reasons) out.push_back(store::words(r));
    return out;
}

// Records the messages that switching shows, in order.
struct Shown {
    std::vector<std::string> texts;
    store::MessageSink sink() {
        return [this](const std::string& t) { texts.push_back(t); };
    }
};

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
    // Turning off a patch that is not on asks first; `yes` is the answer, and the
    // questions are kept in `asked`.
    store::SwitchReport run(store::Direction d, bool cautious = true,
                            const std::string& folder = {}) {
        store::SwitchOptions options;
        options.confirm = [this](const std::string& question) {
            asked.push_back(question);
            return yes;
        };
        return store::switchpatch(p, folder.empty() ? patch() : folder, d, cautious, shown.sink(),
                                  options);
    }
    // Turns on a patch of `n` listed names e0.dat, e1.dat ..., then turns it off with the
    // real platform while another thread writes each of them by `save(i)`, from the first
    // progress of `from` on, as a game saving its files would. False where the Turn ON
    // left something undone.
    bool turnoffwhilesaving(int n, store::Phase from, const std::function<void(int)>& save) {
        std::string names;
        for (int i = 0; i < n; ++i) {
            const std::string name = "e" + std::to_string(i) + ".dat";
            patchfile(name, "patch's");
            names += name + "\r\n";
        }
        list(names);
        const bool whole = !run(store::Direction::on).incomplete();
        auto real = platform::makeplatform(0, nullptr);
        std::atomic<bool> go{false};
        std::thread game([&] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < n; ++i) save(i);
        });
        store::SwitchOptions options;
        options.progress = [&](store::Phase phase, std::size_t, std::size_t) {
            if (phase == from) go = true;
        };
        store::switchpatch(
            *real, patch(), store::Direction::off, true, [](const std::string&) {}, options);
        go = true;
        game.join();
        return whole;
    }
    bool yes = true;
    std::vector<std::string> asked;

    TestPlatform p;
    TempDir dir;
    Shown shown;
};

// The temporaries that runs of the program left in `folder`, sorted by name: not the files
// kept of what Turn ON replaced, nor their record.
inline std::vector<std::string> temporaries(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.rfind(".vantelo-", 0) == 0 && name.rfind(".vantelo-kept", 0) != 0)
            out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The skip message as the player reads it, written out here so that a change to it shows.
inline std::string skiptext(const std::string& name) {
    return "Not processing file: " + name +
           " uncheck \"Do not overwrite critical RB files if you want this file processed. "
           "It may render your game unusable...";
}

}  // namespace vantelo::testing
