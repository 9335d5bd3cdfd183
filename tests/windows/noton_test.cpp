// The question before Turn OFF of a patch that is not turned on, while the switch runs
// beside the window: it is asked on the window's thread (a toolkit builds its box there
// alone), the switch waiting for the answer, and the answer decides.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/windows/formfixture.h"

namespace {

using vantelo::testing::Names;
using vantelo::testing::Recorder;

class NotOnQuestionTest : public vantelo::testing::FormTest {
protected:
    std::thread::id windowthread = std::this_thread::get_id();
};

TEST_F(NotOnQuestionTest, AskedOnTheWindowsThreadAndTheAnswerDecides) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        file("mod/a.dat", "a");
        file("a.dat", "a");  // the patch's copy, but no marker
        boxes.clear();
        boxes.answer = yes;
        std::vector<bool> onwindow;
        std::vector<bool> stillthere;  // the copy while the box is open
        boxes.whileopen = [&](const Recorder::Box& box) {
            if (box.kind != Recorder::Kind::question) return;
            onwindow.push_back(std::this_thread::get_id() == windowthread);
            stillthere.push_back(exists("a.dat"));
        };
        main.FormActivate();
        pick("mod");
        main.turnoffClick();
        finish();
        ASSERT_EQ(boxes.questions().size(), 1u);
        EXPECT_NE(boxes.questions()[0].find("mod is not turned on"), std::string::npos)
            << boxes.questions()[0];
        EXPECT_EQ(onwindow, std::vector<bool>{true});
        EXPECT_EQ(stillthere, std::vector<bool>{true});
        EXPECT_EQ(exists("a.dat"), !yes);
    }
}

}  // namespace
