// The forms' logic on a game tree in a temporary folder, with views that record what the
// windows would show: the program folder game/multi/ (also the current folder) with the
// game data "..\..\data" above it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"
#include "tests/windows/recorder.h"
#include "tests/windows/testplatform.h"
#include "windows/Unit1.h"
#include "windows/patchonoff.h"
#include "windows/view.h"

namespace vantelo::testing {

// Each list box is a plain vector with an index beside it, -1 meaning nothing selected. A test
// sets these fields to play the user, then reads them to see what the form wrote through the view.
class RecordingMain : public windows::MainView {
public:
    std::vector<std::string> patchav, patchon;
    int avselected = -1, onselected = -1;
    bool checked = true, editorbutton = false;
    std::string caption = "Vantelo";
    // Back at 0 once each busy(true) has had its busy(false); below 0 means an extra off.
    int busydepth = 0;
    std::vector<bool> busylog;  // each busy(on) in order

    std::vector<std::string>& items(windows::ListBox list) {
        return list == windows::ListBox::patchav ? patchav : patchon;
    }
    // Returned by reference, so setitems() and select() write the field itself.
    int& selection(windows::ListBox list) {
        return list == windows::ListBox::patchav ? avselected : onselected;
    }
    void setitems(windows::ListBox list, const std::vector<std::string>& names) override {
        items(list) = names;
        // An index kept from the old names could point at a different name or past the new end.
        selection(list) = -1;
    }
    int count(windows::ListBox list) override { return static_cast<int>(items(list).size()); }
    int selectedindex(windows::ListBox list) override { return selection(list); }
    std::string item(windows::ListBox list, int index) override {
        // With nothing selected, -1 turns into a huge index and at() throws instead of reading
        // outside the vector.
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
    // Starts non-empty, so a settext("") leaves a visible change.
    std::string text_ = "plist";
    int shown = 0;
    void settext(const std::string& bytes) override { text_ = bytes; }
    std::string text() override { return text_; }
    void showactive() override { ++shown; }
};

// Enters a folder for the life of the object; the folder scan is relative to it.
class CurrentFolder {
public:
    // The old folder is saved before the change. If the new one can't be entered, current_path()
    // throws and the process stays where it was.
    explicit CurrentFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() {
        // The overload with an error code doesn't throw on a failed change; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::current_path(before_, ec);
    }
    // A copy would go back to the old folder a second time, at its own end.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path before_;
};

class FormTest : public ::testing::Test {
protected:
    FormTest()
        : platform(tmp.str() + "game/multi/vantelo.exe"),
          main(platform, boxes, mainview),
          editor(platform, boxes, editorview) {
        // Both folders must exist before CurrentFolder enters game/multi, so it is made here and
        // not in the initializer list.
        tmp.folder("data");
        tmp.folder("game/multi");
        here = std::make_unique<CurrentFolder>(tmp.path() / "game/multi");
    }
    // The process leaves the tree before tmp is destroyed; Windows, for one, won't delete a folder
    // that is some process's current one.
    ~FormTest() override { here.reset(); }

    std::string program() const { return tmp.str() + "game/multi/"; }
    std::filesystem::path path(const std::string& relative) const {
        return tmp.path() / "game/multi" / relative;
    }
    void folder(const std::string& relative) const { tmp.folder("game/multi/" + relative); }
    void file(const std::string& relative, const std::string& content = "x") const {
        tmp.file("game/multi/" + relative, content);
    }
    bool exists(const std::string& relative) const { return tmp.exists("game/multi/" + relative); }
    std::string read(const std::string& relative) const { return tmp.read("game/multi/" + relative); }
    // Selects a listed folder by its text, as a click on it would.
    void pick(const std::string& entry) {
        // Only the view's selection changes; no form method runs, so the test calls the handler
        // itself.
        for (std::size_t i = 0; i < mainview.patchav.size(); ++i)
            if (mainview.patchav[i] == entry) mainview.avselected = static_cast<int>(i);
        // A fatal assertion returns from pick() alone; the calling test carries on.
        ASSERT_GE(mainview.avselected, 0) << entry << " not listed";
    }

    // Declaration order is construction order: tmp before the platform that takes its path, the
    // platform, boxes and views before the forms built on them.
    TempDir tmp;
    TestPlatform platform;
    Recorder boxes;
    RecordingMain mainview;
    RecordingEditor editorview;
    windows::Tvantelo main;
    windows::Tplistedit editor;
    std::unique_ptr<CurrentFolder> here;
};

using Names = std::vector<std::string>;

}  // namespace vantelo::testing
