// Which activations of the main window refresh it: from another of the program's windows
// (the first one included) yes; a box closing or a return from another application, which
// front ends do not report, no.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/activation.h"

using vantelo::windows::ActivationRule;
using vantelo::windows::Window;

namespace {

struct Journey {
    const char* name;
    std::vector<Window> activations;  // as the front end reports them
    int refreshes;
};

TEST(ActivationRuleTest, Journeys) {
    const Journey journeys[] = {
        {"start-up", {Window::main}, 1},
        {"to the editor and back", {Window::main, Window::editor, Window::main}, 2},
        {"twice to the editor and back",
         {Window::main, Window::editor, Window::main, Window::editor, Window::main},
         3},
        // A box closing, or another application given up, reactivates the window it left;
        // only that reactivation is reported.
        {"box over the main window, or away and back", {Window::main, Window::main}, 1},
        {"editor, away, main", {Window::main, Window::editor, Window::editor, Window::main}, 2},
        {"editor first", {Window::editor, Window::main}, 1},
        {"editor only", {Window::editor, Window::editor}, 0},
    };
    for (const Journey& j : journeys) {
        ActivationRule rule;
        int refreshes = 0;
        for (Window w : j.activations) refreshes += rule.activated(w) ? 1 : 0;
        EXPECT_EQ(refreshes, j.refreshes) << j.name;
    }
}

}  // namespace
