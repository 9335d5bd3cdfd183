// The forms' logic on a game tree in a temporary folder, with views that record what the
// windows would show: the program folder game/multi/ (also the current folder) with the
// game data "..\..\data" above it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/gametree.h"
#include "tests/support/recorder.h"
#include "tests/support/testplatform.h"
#include "windows/Unit1.h"
#include "windows/patchonoff.h"
#include "windows/view.h"

namespace vantelo::testing {

class RecordingMain : public windows::MainView {
public:
    std::vector<std::string> patchav, patchon;
    int avselected = -1, onselected = -1;
    bool checked = true, editorbutton = false;
    std::string caption = "Vantelo";
    int busydepth = 0;
    std::vector<bool> busylog;  // each busy(on) in order

    std::vector<std::string>& items(windows::ListBox list) {
        return list == windows::ListBox::patchav ? patchav : patchon;
    }
    int& selection(windows::ListBox list) {
        return list == windows::ListBox::patchav ? avselected : onselected;
    }
    void setitems(windows::ListBox list, const std::vector<std::string>& names) override {
        items(list) = names;
        selection(list) = -1;
    }
    int count(windows::ListBox list) override { return static_cast<int>(items(list).size()); }
    int selectedindex(windows::ListBox list) override { return selection(list); }
    std::string item(windows::ListBox list, int index) override {
        return items(list).at(static_cast<std::size_t>(index));
    }
    void select(windows::ListBox list, int index) override { selection(list) = index; }
    bool cautiouschecked() override { return checked; }
    void showeditorbutton() override { editorbutton = true; }
    void setcaption(const std::string& text) override { caption = text; }
    void busy(bool on) override {
        busylog.push_back(on);
        busydepth += on ? 1 : -1;
    }
};

class RecordingEditor : public windows::EditorView {
public:
    std::string text_ = "plist";
    int shown = 0;
    void settext(const std::string& bytes) override { text_ = bytes; }
    std::string text() override { return text_; }
    void showactive() override { ++shown; }
};

class FormTest : public ::testing::Test, public GameTree {
protected:
    FormTest()
        : platform(exepath()),
          main(platform, boxes, mainview),
          editor(platform, boxes, editorview) {}
    // Selects a listed folder by its text, as a click on it would.
    void pick(const std::string& entry) {
        for (std::size_t i = 0; i < mainview.patchav.size(); ++i)
            if (mainview.patchav[i] == entry) mainview.avselected = static_cast<int>(i);
        ASSERT_GE(mainview.avselected, 0) << entry << " not listed";
    }

    TestPlatform platform;
    Recorder boxes;
    RecordingMain mainview;
    RecordingEditor editorview;
    windows::Tvantelo main;
    windows::Tplistedit editor;
};

using Names = std::vector<std::string>;

}  // namespace vantelo::testing
