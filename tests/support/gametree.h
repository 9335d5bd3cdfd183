// A game tree in a temporary folder for the window tests of every toolkit: the program
// folder game/multi/, which is also the current folder, with the game data folder
// "..\..\data" above it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "tests/support/tempdir.h"

namespace vantelo::testing {

// Enters a folder for the life of the object; the folder scan is relative to it.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() {
        std::error_code ec;
        std::filesystem::current_path(before_, ec);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path before_;
};

class GameTree {
public:
    // `game`: the game's folder in the temporary one (program folder `game`/multi/), any
    // name in the program's text.
    explicit GameTree(const std::string& game = "game")
        : multi_(game + "/multi/"), data_(fsname(fspath(game).parent_path() / "data")) {
        tmp.folder(data_);
        tmp.folder(multi_);
        here_ = std::make_unique<CurrentFolder>(tmp.path() / fspath(multi_));
    }

    // The program's own path, for the test platform to report.
    std::string exepath() const { return program() + "vantelo.exe"; }
    // The program folder as the windows name it: with its trailing separator.
    std::string program() const { return tmp.str() + multi_; }
    std::filesystem::path path(const std::string& relative) const {
        return tmp.path() / fspath(multi_ + relative);
    }
    void folder(const std::string& relative) const { tmp.folder(multi_ + relative); }
    void file(const std::string& relative, const std::string& content = "x") const {
        tmp.file(multi_ + relative, content);
    }
    bool exists(const std::string& relative) const { return tmp.exists(multi_ + relative); }
    std::string read(const std::string& relative) const { return tmp.read(multi_ + relative); }
    void nodata() const { std::filesystem::remove_all(tmp.path() / fspath(data_)); }

    TempDir tmp;

private:
    std::string multi_, data_;
    // Left before the tree is removed (members go in reverse order).
    std::unique_ptr<CurrentFolder> here_;
};

}  // namespace vantelo::testing
