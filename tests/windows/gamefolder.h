// A game tree in a temporary folder for the main window tests: the program folder multi/
// (also the current folder, unless a test says otherwise) with the game data folder
// "..\..\data" above it, the test platform, the recorder and the window.
#pragma once

#include <QListWidget>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"
#include "tests/windows/recorder.h"
#include "tests/windows/testplatform.h"
#include "windows/qt/mainwindow.h"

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

class GameFolder {
public:
    explicit GameFolder(std::vector<std::string> args = {})
        : platform(tmp.str() + "game/multi/vantelo.exe", std::move(args)) {
        tmp.folder("data");
        tmp.folder("game/multi");
        here = std::make_unique<CurrentFolder>(tmp.path() / "game/multi");
    }
    ~GameFolder() {
        window.reset();
        windows::qt::vantelo = nullptr;
    }

    // The program folder as the window names it: with its trailing separator.
    std::string program() const { return tmp.str() + "game/multi/"; }
    std::filesystem::path path(const std::string& relative) const {
        return tmp.path() / "game/multi" / relative;
    }
    void folder(const std::string& relative) const { tmp.folder("game/multi/" + relative); }
    void file(const std::string& relative, const std::string& content = "x") const {
        tmp.file("game/multi/" + relative, content);
    }
    bool exists(const std::string& relative) const { return tmp.exists("game/multi/" + relative); }
    void nodata() const { std::filesystem::remove_all(tmp.path() / "data"); }

    windows::qt::MainWindow& open() {
        window = std::make_unique<windows::qt::MainWindow>(platform, boxes);
        windows::qt::vantelo = window.get();
        return *window;
    }

    TempDir tmp;
    TestPlatform platform;
    Recorder boxes;
    std::unique_ptr<CurrentFolder> here;
    std::unique_ptr<windows::qt::MainWindow> window;
};

inline QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

inline int selectedrow(const QListWidget* list) {
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

inline QStringList qtexts(const std::vector<std::string>& items) {
    QStringList out;
    for (const std::string& s : items) out << QString::fromStdString(s);
    return out;
}

}  // namespace vantelo::testing
