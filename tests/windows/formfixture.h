// The forms' logic on a game tree in a temporary folder, with views that record what the
// windows would show: the program folder game/multi/ (also the current folder) with the
// game data "..\..\data" above it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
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
        return list == "patchav" ? patchav : patchon;
    }
    int& selection(windows::ListBox list) { return list == "patchav" ? avselected : onselected; }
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

    std::vector<std::string> progresslog;  // each setprogress in order
    int closes = 0;
    void setprogress(const std::string& text) override { progresslog.push_back(text); }
    std::vector<std::pair<std::size_t, std::size_t>> meterlog;  // each setmeter in order
    void setmeter(std::size_t done, std::size_t total) override {
        meterlog.emplace_back(done, total);
    }
    void closewindow() override { ++closes; }

    // Calls posted to the window's thread, which is the test's: they run when the test
    // runs them.
    void post(std::function<void()> call) override {
        {
            std::lock_guard lock(mutex_);
            posted_.push_back(std::move(call));
        }
        arrived_.notify_all();
    }
    // Runs the next posted call, waiting for it; false when none came for a minute.
    bool runone() {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, std::chrono::minutes(1), [this] { return !posted_.empty(); }))
            return false;
        std::function<void()> call = std::move(posted_.front());
        posted_.pop_front();
        lock.unlock();
        call();
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> posted_;
};

class RecordingEditor : public windows::EditorView {
public:
    std::string text_ = "plist", caption = "Patch List editor";
    int shown = 0;
    void settext(const std::string& bytes) override { text_ = bytes; }
    std::string text() override { return text_; }
    void setcaption(const std::string& text) override { caption = text; }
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
    // Serves the window's thread until the work beside it has ended.
    void finish() {
        while (main.working()) ASSERT_TRUE(mainview.runone()) << "the work never ended";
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
