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

#include "tests/support/gametree.h"
#include "tests/windows/recorder.h"
#include "tests/windows/testplatform.h"
#include "windows/qt/mainwindow.h"

namespace vantelo::testing {

class GameFolder : public GameTree {
public:
    explicit GameFolder(std::vector<std::string> args = {})
        : platform(exepath(), std::move(args)) {}
    ~GameFolder() {
        window.reset();
        windows::qt::vantelo = nullptr;
    }

    windows::qt::MainWindow& open() {
        window = std::make_unique<windows::qt::MainWindow>(platform, boxes);
        windows::qt::vantelo = window.get();
        return *window;
    }

    TestPlatform platform;
    Recorder boxes;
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
