// A game tree in a temporary folder for the Qt window tests: the program folder multi/
// (also the current folder, unless a test says otherwise) with the game data folder
// "..\..\data" above it, the test platform, the recorder and the program's windows.
#pragma once

#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/gametree.h"
#include "tests/support/recorder.h"
#include "tests/support/testplatform.h"
#include "windows/qt/app.h"

namespace vantelo::testing {

class QtGame : public GameTree {
public:
    explicit QtGame(std::vector<std::string> args = {}) : platform(exepath()) {
        platform.args = std::move(args);
    }
    ~QtGame() { app.reset(); }

    // Makes the windows, as start-up does, showing their boxes through `shown`.
    windows::qt::MainWindow& open(windows::MessageBoxes& shown) {
        app = std::make_unique<windows::qt::App>(platform, shown);
        return app->vantelo();
    }
    windows::qt::MainWindow& open() { return open(boxes); }

    TestPlatform platform;
    Recorder boxes;
    std::unique_ptr<windows::qt::App> app;
};

// Serves the window's thread until the work beside it has ended; false when it did not
// within a minute.
inline bool finished(windows::qt::MainWindow& window) {
    return QTest::qWaitFor([&] { return !window.form().working(); }, 60000);
}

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
