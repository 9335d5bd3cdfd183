// The Win32 program's windows over a game tree in a temporary folder (program folder
// game/multi/, also the current folder, with "..\..\data" above it), with the real
// message boxes watched and answered.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"
#include "tests/win32ui/driver.h"
#include "tests/windows/testplatform.h"
#include "windows/win32/app.h"
#include "windows/win32/messagebox.h"

namespace vantelo::testing {

using Names = std::vector<std::string>;

// Makes a folder the process's current one for the object's lifetime. The old folder is read in
// the initializer, before the change, and the destructor restores it through an error code, so a
// failure there cannot throw.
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

private:
    std::filesystem::path before_;
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : platform(tmp.str() + "game/multi/vantelo.exe") {
        // Both folders must exist before CurrentFolder is made, since changing to a missing folder
        // throws.
        tmp.folder("data");
        tmp.folder("game/multi");
        here = std::make_unique<CurrentFolder>(tmp.path() / "game/multi");
    }
    ~WindowTest() override {
        // The windows go first, then the messages they left are drained. The old current folder
        // comes back last, before tmp is deleted, because Windows will not remove a folder that is
        // a process's current one.
        app.reset();
        pump();
        here.reset();
    }

    // Creates the windows, as start-up does; show() then brings the first activation.
    windows::win32::App& make() {
        app = std::make_unique<windows::win32::App>(platform, windows::win32::realboxes());
        return *app;
    }
    void show() {
        // A test that called make() itself keeps that App; otherwise one is made here.
        if (!app) make();
        ShowWindow(mainwindow(), SW_SHOWNORMAL);
        loop();
    }
    // Dereferences app, so make() or show() must have run first.
    void loop() {
        pump([this](MSG& m) { return app->dialogmessage(m); });
    }
    HWND mainwindow() { return app->main().hwnd(); }
    HWND editorwindow() { return app->editor().hwnd(); }
    HWND control(int id) { return GetDlgItem(mainwindow(), id); }
    HWND editorcontrol(int id) { return GetDlgItem(editorwindow(), id); }
    HWND patchav() { return control(windows::win32::id_patchav); }
    HWND patchon() { return control(windows::win32::id_patchon); }
    void activate(HWND window) {
        SetActiveWindow(window);
        // Handles what the activation left in the queue before the test looks at the result.
        loop();
    }

    std::string program() const { return tmp.str() + "game/multi/"; }
    std::filesystem::path path(const std::string& relative) const {
        return tmp.path() / "game/multi" / relative;
    }
    // Relative to the program folder, so "alpha" becomes game/multi/alpha under tmp.
    void folder(const std::string& relative) const { tmp.folder("game/multi/" + relative); }
    void file(const std::string& relative, const std::string& content = "x") const {
        tmp.file("game/multi/" + relative, content);
    }
    bool exists(const std::string& relative) const { return tmp.exists("game/multi/" + relative); }
    std::string read(const std::string& relative) const { return tmp.read("game/multi/" + relative); }
    // Leaves "..\..\data" pointing at nothing.
    void nodata() const { std::filesystem::remove_all(tmp.path() / "data"); }

    // Order matters: platform's path is built from tmp, and app, declared last, is destroyed
    // before the platform it was given.
    TempDir tmp;
    TestPlatform platform;
    BoxWatch boxes;
    std::unique_ptr<CurrentFolder> here;
    std::unique_ptr<windows::win32::App> app;
};

}  // namespace vantelo::testing
