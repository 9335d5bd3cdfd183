// The Win32 main window driven through its controls, as far as its own part goes: the
// start-up refresh in the system's boxes, names through the wide list boxes, the wait
// cursor and the real check box, the question and error boxes, the real double-click, the
// free area, closing, and which activations it reports. What the logic does on each is
// tested once, toolkit-free (tests/windows/).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "tests/support/gate.h"
#include "tests/windows/win32/uifixture.h"

namespace w32 = vantelo::windows::win32;
namespace t = vantelo::testing;
using t::Names;

namespace {

const std::string nodatamessage = "Attention! not in multi, simpatch or shellpat!";

class MainWindowTest : public t::WindowTest {
protected:
    int refreshes() const {
        const Names texts = boxes.texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), nodatamessage));
    }
};

// Start-up shows the boxes first, in the system's own box, then the lists.
TEST_F(MainWindowTest, StartUpRefreshWithItsBoxes) {
    nodata();
    folder("Beta");
    folder("alpha");
    file("b.act");
    file("A.act");
    platform.args = {"Beta", "alpha", "gone"};
    make();
    Names listedwhileopen;
    boxes.whileopen = [&](const t::SeenBox&) {
        Names both = t::listitems(patchav());
        for (const std::string& s : t::listitems(patchon())) both.push_back(s);
        listedwhileopen.insert(listedwhileopen.end(), both.begin(), both.end());
    };
    show();
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.texts(), (Names{nodatamessage, program() + "gone patch folder not found...."}));
    for (const t::SeenBox& box : boxes.seen) {
        EXPECT_EQ(box.caption, "Vantelo");
        EXPECT_FALSE(box.icon);
        EXPECT_EQ(box.buttons, Names{"OK"});
        EXPECT_TRUE(box.ownerdisabled);
    }
    EXPECT_TRUE(listedwhileopen.empty());
    EXPECT_EQ(t::listitems(patchav()), (Names{"alpha", "Beta"}));
    EXPECT_EQ(t::listitems(patchon()), (Names{"a.act", "b.act"}));
    EXPECT_EQ(t::windowtext(mainwindow()), "Vantelo " + program());
    EXPECT_EQ(GetActiveWindow(), mainwindow());
    EXPECT_EQ(GetFocus(), patchav());
    // The boxes' closing gave the focus back: no refresh, so no boxes again.
    loop();
    EXPECT_EQ(boxes.seen.size(), 2u);
}

// Started in another folder, the program lists its own: its start-up enters the program
// folder before the first refresh (what then lies in which folder is the logic's test).
TEST_F(MainWindowTest, StartedElsewhereListsItsOwnFolder) {
    file("mine/one.txt", "1");
    tmp.file("away/stranger/two.txt", "2");
    t::CurrentFolder cd(tmp.path() / "away");
    show();
    EXPECT_TRUE(boxes.seen.empty()) << "..\\..\\data from away/ lies outside the tree";
    EXPECT_EQ(t::listitems(patchav()), Names{"mine"});
}

// A letter of the code page in a name, held as UTF-8 inside as every name is: listed as
// the folder search gave it, and handed on to the switch unchanged.
TEST_F(MainWindowTest, CodePageLettersSurviveTheRoundTrip) {
    const std::string name = "caf\xC3\xA9";
    file(name + "/x.txt", "1");
    show();
    ASSERT_EQ(t::listitems(patchav()), Names{name});
    t::clickitem(patchav(), 0);
    t::clickbutton(control("turnon"));
    finish();
    EXPECT_EQ(read("x.txt"), "1");
    EXPECT_EQ(t::listitems(patchon()), Names{name + ".act"});
}

TEST_F(MainWindowTest, SwitchOnAndOffWithTheWaitCursor) {
    file("alpha/one.txt", "1");
    file("alpha/rb.vol", "patched");
    file("rb.vol", "original");
    folder("beta");
    show();
    t::clickitem(patchav(), 0);
    EXPECT_EQ(t::listselection(patchav()), 0);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    // The first copy waits until the window has been looked at.
    t::Gate seen;
    int copies = 0;
    platform.fail(t::Op::copyfile, 5, 1, -1, [&](const std::string&) {
        if (++copies == 1) seen.wait(10);
        return false;
    });
    bool waitingwhileopen = true;
    boxes.whileopen = [&](const t::SeenBox&) { waitingwhileopen = GetCursor() == wait; };
    t::clickbutton(control("turnon"));
    EXPECT_TRUE(app->vantelo().form().working());
    EXPECT_EQ(GetCursor(), wait);
    seen.open();
    finish();
    EXPECT_EQ(read("one.txt"), "1");
    EXPECT_EQ(read("rb.vol"), "original");  // cautious: skipped, with its box
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_NE(boxes.seen[0].text.find("rb.vol"), std::string::npos);
    EXPECT_FALSE(waitingwhileopen);
    EXPECT_EQ(copies, 1);  // rb.vol was skipped
    EXPECT_NE(GetCursor(), wait);
    EXPECT_EQ(t::listitems(patchon()), Names{"alpha.act"});
    // patchav is not touched, and the box closing ran no refresh.
    EXPECT_EQ(t::listselection(patchav()), 0);

    // Unchecked at the click: the critical file is copied too.
    t::clickbutton(control("cautious"));
    EXPECT_EQ(SendMessageA(control("cautious"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    boxes.clear();
    t::clickbutton(control("turnon"));
    finish();
    EXPECT_EQ(read("rb.vol"), "patched");
    EXPECT_TRUE(boxes.seen.empty());

    t::clickitem(patchon(), 0);
    boxes.clear();
    t::clickbutton(control("turnoff"));
    finish();
    EXPECT_FALSE(exists("one.txt") || exists("alpha.act"));
    // The game's file that the second Turn ON replaced, given back and told.
    EXPECT_EQ(read("rb.vol"), "original");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "1 kept file given back: rb.vol");
    EXPECT_TRUE(t::listitems(patchon()).empty());
    EXPECT_EQ(t::listselection(patchav()), 0);
}

// Turn OFF of a patch that is not on: the system's Yes/No box, No the default.
TEST_F(MainWindowTest, TurnOffOfAPatchThatIsNotOnAsksYesOrNo) {
    file("restore/game.dat", "the game's own");
    file("game.dat", "the game's own");
    show();
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        boxes.clear();
        boxes.answer = answer;
        t::clickitem(patchav(), 0);
        t::clickbutton(control("turnoff"));
        finish();
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].text,
                  "restore is not turned on. Turn OFF would delete every file of the game folder "
                  "that equals one of its files. Go on?");
        EXPECT_EQ(boxes.seen[0].caption, "Vantelo");
        EXPECT_EQ(boxes.seen[0].buttons, (Names{"&Yes", "&No"}));
        EXPECT_EQ(boxes.seen[0].defaultbutton, IDNO);
        EXPECT_EQ(exists("game.dat"), answer == IDNO);
    }
}

// A click with nothing selected rebuilds the real active list, which drops its selection.
TEST_F(MainWindowTest, NothingSelectedStillRebuildsTheActiveList) {
    file("alpha/one.txt");
    file("alpha.act");
    show();
    file("later.act");
    std::filesystem::remove(path("alpha.act"));
    t::clickitem(patchon(), 0);
    for (HWND button : {control("turnon"), control("turnoff")}) {
        boxes.clear();
        ASSERT_EQ(t::listselection(patchon()), 0);
        t::clickbutton(button);
        finish();
        EXPECT_EQ(t::listitems(patchon()), Names{"later.act"});
        EXPECT_EQ(t::listselection(patchon()), -1);
        t::clickitem(patchon(), 0);
    }
}

// An error from the store: the system's error box with the stop icon and its full stop,
// and the ordinary pointer back.
TEST_F(MainWindowTest, StoreErrorInTheErrorBox) {
    file("mod/file.txt");
    file("mod/patchfilelist.txt", "file.txt\r\n");
    show();
    t::clickitem(patchav(), 0);
    platform.fail(t::Op::readfile, vantelo::platform::error_access_denied);
    t::clickbutton(control("turnon"));
    finish();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "Cannot open file mod\\patchfilelist.txt.");
    EXPECT_EQ(boxes.seen[0].caption, "Vantelo");
    EXPECT_TRUE(boxes.seen[0].icon);
    EXPECT_EQ(boxes.seen[0].buttons, Names{"OK"});
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
}

TEST_F(MainWindowTest, DoubleClickFindsThePatchFolder) {
    folder("a");
    folder("MyPatch");
    for (const char* m : {"a.act", "mypatch.act", "stray.act"}) file(m);
    platform.args = {"a", "MyPatch"};
    show();
    SetFocus(patchon());
    // The blank area below the items, right after a rebuild: nothing selected, nothing
    // happens.
    t::clickitem(patchav(), 0);
    t::doubleclickat(patchon(), {20, 120});
    EXPECT_EQ(t::listselection(patchon()), -1);
    EXPECT_EQ(t::listselection(patchav()), 0);
    t::doubleclickitem(patchon(), 1);
    EXPECT_EQ(t::listselection(patchav()), 1);
    EXPECT_EQ(GetFocus(), patchon());
    t::doubleclickitem(patchon(), 0);
    EXPECT_EQ(t::listselection(patchav()), 0);
    EXPECT_TRUE(boxes.seen.empty());
}

// A click on the free area refreshes on the release; a label is no free area; a
// double-click is one click.
TEST_F(MainWindowTest, FreeAreaClick) {
    struct Case {
        const char* name;
        POINT at;
        bool doubleclick;
        int refreshes;
    };
    const Case cases[] = {
        {"corner of the window", {4, 4}, false, 1},
        {"between the lists", {252, 100}, false, 1},
        {"where the hidden button sits", {300, 260}, false, 1},
        {"on a label", {60, 22}, false, 0},
        {"double-click", {4, 4}, true, 1},
    };
    nodata();
    folder("first");
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWindow(control("mkpflist"), SW_HIDE);
        t::clickitem(patchav(), 0);
        boxes.clear();
        file("devadoveve.txt");
        if (c.doubleclick)
            t::doubleclickat(mainwindow(), c.at);
        else
            t::clickat(mainwindow(), c.at);
        loop();
        EXPECT_EQ(refreshes(), c.refreshes);
        EXPECT_EQ(t::listselection(patchav()), c.refreshes ? -1 : 0);
        EXPECT_EQ(IsWindowVisible(control("mkpflist")) != 0, c.refreshes > 0);
        std::filesystem::remove(path("devadoveve.txt"));
    }
    // A press alone is no click.
    boxes.clear();
    SendMessageA(mainwindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    EXPECT_EQ(refreshes(), 0);
    SendMessageA(mainwindow(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(refreshes(), 1);
}

// Closing the main window ends the loop, editor open or not, with the exit code 0.
TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgram) {
    folder("a");
    make();
    const HWND main = mainwindow();
    ShowWindow(editorwindow(), SW_SHOWNA);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(app->run(), 0);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_TRUE(boxes.seen.empty());
}

// Which activations refresh: from the editor (and at start-up) yes; a box closing or a
// return from another application no.
TEST_F(MainWindowTest, ActivationsThatRefresh) {
    struct Journey {
        const char* name;
        std::vector<char> steps;  // m main, e editor, a another application, b a box
        int refreshes;
    };
    const Journey journeys[] = {
        {"start-up", {'m'}, 1},
        {"to the editor and back", {'m', 'e', 'm'}, 2},
        {"twice to the editor and back", {'m', 'e', 'm', 'e', 'm'}, 3},
        {"editor, other application, main", {'m', 'e', 'a', 'm'}, 2},
        {"other application and back", {'m', 'a', 'm'}, 1},
        {"box over the main window", {'m', 'b'}, 1},
        {"box, other application, back", {'m', 'b', 'a', 'm'}, 1},
        {"box over the editor, then main", {'m', 'e', 'b', 'm'}, 2},
    };
    for (const Journey& j : journeys) {
        SCOPED_TRACE(j.name);
        app.reset();
        t::pump();  // the quit message the main window left when it went
        boxes.clear();
        nodata();
        folder("first");
        make();
        HWND other = CreateWindowExA(0, "STATIC", "another application", WS_OVERLAPPEDWINDOW, 600,
                                     100, 200, 100, nullptr, nullptr, nullptr, nullptr);
        HWND current = nullptr;
        for (char step : j.steps) {
            if (step == 'm') {
                if (!IsWindowVisible(mainwindow()))
                    show();
                else
                    activate(mainwindow());
                current = mainwindow();
            } else if (step == 'e') {
                ShowWindow(editorwindow(), SW_SHOW);
                activate(editorwindow());
                current = editorwindow();
            } else if (step == 'a') {
                ShowWindow(other, SW_SHOW);
                activate(other);
            } else {
                // Any box of the program: a message over the window that has the focus.
                w32::realboxes().message("a message");
                loop();
                EXPECT_EQ(GetActiveWindow(), current);
            }
        }
        EXPECT_EQ(refreshes(), j.refreshes);
        DestroyWindow(other);
    }
}

}  // namespace
