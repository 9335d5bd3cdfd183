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

#include "tests/support/gametree.h"
#include "tests/support/testplatform.h"
#include "tests/windows/win32/driver.h"
#include "windows/layout.h"
#include "windows/win32/app.h"
#include "windows/win32/messagebox.h"

namespace vantelo::testing {

using Names = std::vector<std::string>;

class WindowTest : public ::testing::Test, public GameTree {
protected:
    explicit WindowTest(const std::string& game = "game") : GameTree(game), platform(exepath()) {}
    ~WindowTest() override {
        app.reset();
        pump();
    }

    // Creates the windows, as start-up does; show() then brings the first activation.
    windows::win32::App& make() {
        app = std::make_unique<windows::win32::App>(platform, windows::win32::realboxes());
        return *app;
    }
    void show() {
        if (!app) make();
        ShowWindow(mainwindow(), SW_SHOWNORMAL);
        loop();
    }
    void loop() {
        pump([this](MSG& m) { return app->dialogmessage(m); });
    }
    HWND mainwindow() { return app->vantelo().hwnd(); }
    HWND editorwindow() { return app->plistedit().hwnd(); }
    HWND control(windows::layout::Named<windows::layout::mainform> name) {
        return app->vantelo().control(name);
    }
    HWND editorcontrol(windows::layout::Named<windows::layout::editorform> name) {
        return app->plistedit().control(name);
    }
    HWND patchav() { return control("patchav"); }
    HWND patchon() { return control("patchon"); }
    // Serves the window's thread, as the program's loop does, until the work beside the
    // window has ended.
    void finish() {
        const DWORD start = GetTickCount();
        while (app->vantelo().form().working()) {
            if (GetTickCount() - start > 60000) {
                ADD_FAILURE() << "the work beside the window never ended";
                return;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            loop();
        }
        loop();
    }
    void activate(HWND window) {
        SetActiveWindow(window);
        loop();
    }

    TestPlatform platform;
    BoxWatch boxes;
    std::unique_ptr<windows::win32::App> app;
};

}  // namespace vantelo::testing
