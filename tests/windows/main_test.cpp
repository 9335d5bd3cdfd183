// The main window's logic: the refresh, the switches, the double-click lookup and the
// click on the free area, seen through a recording view.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/windows/formfixture.h"
#include "windows/programfolder.h"

using vantelo::testing::Names;
using vantelo::testing::Op;

namespace {

using MainFormTest = vantelo::testing::FormTest;

const std::string nodata = "Attention! not in multi, simpatch or shellpat!";
const std::string notfound = " patch folder not found....";

struct RefreshCase {
    const char* name;
    Names folders;        // made in the program folder; "a>b": a link a to the folder b
    Names args;           // the command line after the program
    bool data;            // "..\..\data" present
    Names listed;         // patchav afterwards
    Names messages;       // "@" at the front stands for the program folder
    bool programcaption;  // "Vantelo " + program folder
};

const RefreshCase refreshcases[] = {
    {"empty folder", {}, {}, true, {}, {}, false},
    {"no game data", {"one"}, {}, false, {"one"}, {nodata}, false},
    {"scan lower-cases A-Z only, sorted",
     {"MyPatch", "\xC3\x80RBRE", "beta", "Zed"},
     {},
     true,
     {"\xC3\x80rbre", "beta", "mypatch", "zed"},
     {},
     false},
    {"scan skips dot names", {".git", ".hidden", "shown"}, {}, true, {"shown"}, {}, false},
    {"scan skips folders with further attributes",
     {"real", "linked>real"},
     {},
     true,
     {"real"},
     {},
     false},
    {"arguments as typed, sorted",
     {"Beta", "alpha", "unlisted"},
     {"Beta", "alpha"},
     true,
     {"alpha", "Beta"},
     {},
     true},
    {"argument twice or in other case: listed once, first form",
     {"MyPatch"},
     {"MyPatch", "mypatch", "MYPATCH"},
     true,
     {"MyPatch"},
     {},
     true},
    {"missing argument reported each time, in order",
     {"here"},
     {"gone", "here", "gone", "C:\\here"},
     true,
     {"here"},
     {"@gone" + notfound, "@gone" + notfound,
      "Not a patch folder: \"C:\\here\" lies in the root of the file system, which is no game "
      "folder"},
     true},
    {"trailing separators are dropped",
     {"mod"},
     {"mod", "mod\\", "mod//"},
     true,
     {"mod"},
     {},
     true},
    {"empty, dot and root arguments refused, not listed",
     {"sub"},
     {"", ".", "sub\\..", "\\"},
     true,
     {},
     {"Not a patch folder: \"\" names no folder",
      "Not a patch folder: \".\" names no folder of its own",
      "Not a patch folder: \"sub\\..\" names no folder of its own",
      "Not a patch folder: \"\" names no folder"},
     true},
    {"only missing arguments: no scan",
     {"sub"},
     {"none"},
     false,
     {},
     {nodata, "@none" + notfound},
     true},
};

// Rows are named by their name alone in the test's output.
void PrintTo(const RefreshCase& c, std::ostream* out) { *out << c.name; }

class RefreshTest : public MainFormTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTest, ListsMessagesAndCaption) {
    const RefreshCase& c = GetParam();
    for (const std::string& f : c.folders) {
        const std::size_t link = f.find('>');
        if (link == std::string::npos) {
            folder(f);
            continue;
        }
#ifdef _WIN32
        GTEST_SKIP() << "the Windows build's C++ library makes no links";
#else
        std::filesystem::create_directory_symlink(f.substr(link + 1), path(f.substr(0, link)));
#endif
    }
    file("notes.txt");  // a plain file is never a patch folder
    file("b.act");
    file("A.ACT");
    if (!c.data) std::filesystem::remove_all(tmp.path() / "data");
    platform.args = c.args;
    Names messages;
    for (const std::string& m : c.messages)
        messages.push_back(m.front() == '@' ? program() + m.substr(1) : m);
    for (int round = 0; round < 2; ++round) {  // the command line is read again each time
        boxes.clear();
        mainview.avselected = 0;
        main.FormActivate();
        EXPECT_EQ(mainview.patchav, c.listed);
        EXPECT_EQ(mainview.avselected, -1);
        EXPECT_EQ(mainview.patchon, (Names{"a.act", "b.act"}));
        EXPECT_EQ(boxes.messages(), messages);
        EXPECT_TRUE(boxes.errors().empty());
        EXPECT_EQ(mainview.caption, c.programcaption ? "Vantelo " + program() : "Vantelo");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RefreshTest, ::testing::ValuesIn(refreshcases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// While a refresh's messages are open, the lists still show what they showed before:
// the scan's, or the command line's with a message for each folder missing.
TEST_F(MainFormTest, MessagesComeBeforeTheListsChange) {
    for (const Names& args : {Names{}, Names{"old", "missing"}}) {
        SCOPED_TRACE(args.empty() ? "scan" : "command line");
        folder("old");
        file("old.act");
        std::filesystem::create_directories(tmp.path() / "data");
        platform.args = args;
        main.FormActivate();
        EXPECT_EQ(mainview.patchav, Names{"old"});
        std::filesystem::remove_all(path("old"));
        std::filesystem::remove(path("old.act"));
        std::filesystem::remove_all(tmp.path() / "data");
        boxes.clear();
        std::vector<Names> seen;
        boxes.whileopen = [&](const vantelo::testing::Recorder::Box&) {
            Names both = mainview.patchav;
            both.insert(both.end(), mainview.patchon.begin(), mainview.patchon.end());
            seen.push_back(both);
        };
        main.FormActivate();
        boxes.whileopen = nullptr;
        EXPECT_EQ(boxes.messages().size(), args.empty() ? 1u : 3u);
        ASSERT_EQ(seen.size(), boxes.messages().size());
        for (const Names& lists : seen) EXPECT_EQ(lists, (Names{"old", "old.act"}));
        EXPECT_TRUE(mainview.patchav.empty() && mainview.patchon.empty());
    }
}

// The active list holds the markers alone: plain files named *.act, lower-cased A-Z only,
// sorted; a folder of that name is a patch folder.
TEST_F(MainFormTest, ActiveListHoldsTheMarkersAlone) {
    file("Beta.ACT");
    file("alpha.act");
    file("alpha.act.bak");
    file("readme.txt");
    folder("folder.act");
    file(".dot.act");
    main.FormActivate();
    EXPECT_EQ(mainview.patchon, (Names{"alpha.act", "beta.act"}));
    EXPECT_EQ(mainview.patchav, Names{"folder.act"});
}

TEST_F(MainFormTest, SwitchOnAndOffTheSelectedFolder) {
    file("alpha/one.txt", "1");
    file("alpha/two.dat", "2");
    folder("beta");
    file("one.txt", "old");
    main.FormActivate();
    pick("alpha");
    main.turnonClick();
    finish();
    EXPECT_EQ(read("one.txt"), "1");
    EXPECT_EQ(read("two.dat"), "2");
    EXPECT_EQ(mainview.patchon, Names{"alpha.act"});
    EXPECT_EQ(mainview.avselected, 0);  // patchav is left alone
    // The wait cursor for the switch itself, and off again.
    EXPECT_EQ(mainview.busylog, (std::vector<bool>{true, false}));
    mainview.onselected = 0;
    main.turnoffClick();
    finish();
    EXPECT_FALSE(exists("two.dat") || exists("alpha.act"));
    EXPECT_EQ(read("one.txt"), "old");     // what Turn ON replaced, given back
    EXPECT_TRUE(exists("alpha/one.txt"));  // the patch's own files stay
    EXPECT_TRUE(mainview.patchon.empty());
    EXPECT_EQ(mainview.avselected, 0);
    EXPECT_EQ(boxes.boxes(),
              (std::vector<vantelo::testing::Recorder::Box>{
                  {vantelo::testing::Recorder::Kind::message, "1 kept file given back: one.txt"}}));
    EXPECT_EQ(mainview.busydepth, 0);
}

// Turn OFF of a patch that is not on asks Yes or No first; No, the default, leaves every
// file where it is.
TEST_F(MainFormTest, TurnOffOfAPatchThatIsNotOnAsksFirst) {
    const std::string question =
        "restore is not turned on. Turn OFF would delete every file of the game folder that "
        "equals one of its files. Go on?";
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        file("restore/game.dat", "the game's own");
        file("game.dat", "the game's own");
        main.FormActivate();
        boxes.clear();
        boxes.answer = yes;
        pick("restore");
        main.turnoffClick();
        finish();
        EXPECT_EQ(boxes.boxes(), (std::vector<vantelo::testing::Recorder::Box>{
                                     {vantelo::testing::Recorder::Kind::question, question}}));
        EXPECT_EQ(exists("game.dat"), !yes);
    }
}

// A listed name that the patch folder lacks is named after the switch.
TEST_F(MainFormTest, TurnOnNamesListedFilesThePatchLacks) {
    file("typo/sky.cfg", "s");
    file("typo/patchfilelist.txt", "sky.cfg\r\nsyk.cfg\r\n");
    main.FormActivate();
    pick("typo");
    main.turnonClick();
    finish();
    EXPECT_EQ(boxes.messages(),
              Names{"Listed in patchfilelist.txt but missing from the patch folder:\nsyk.cfg"});
    EXPECT_EQ(mainview.patchon, Names{"typo.act"});
}

TEST_F(MainFormTest, NothingSelectedSaysSoAndStillRebuildsTheActiveList) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "Turn ON" : "Turn OFF");
        boxes.clear();
        file("alpha/one.txt");
        file("alpha.act");
        main.FormActivate();
        file("later.act");
        std::filesystem::remove(path("alpha.act"));
        mainview.onselected = 0;
        if (on)
            main.turnonClick();
        else
            main.turnoffClick();
        finish();
        EXPECT_EQ(boxes.messages(), Names{"Select a folder first!!"});
        EXPECT_FALSE(exists("one.txt"));
        EXPECT_EQ(mainview.onselected, -1);
        EXPECT_EQ(mainview.patchon, Names{"later.act"});
        EXPECT_TRUE(mainview.busylog.empty());  // nothing ran that takes time
        std::filesystem::remove(path("later.act"));
    }
}

// The check box is read at the click; a skipped critical file is a message shown while the
// wait cursor is on.
TEST_F(MainFormTest, CautiousReadAtTheClick) {
    for (bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "checked" : "unchecked");
        file("mod/rb.vol", "patched");
        file("mod/plain.txt", "p");
        file("rb.vol", "original");
        std::filesystem::remove(path("mod.act"));
        main.FormActivate();
        pick("mod");
        mainview.checked = checked;
        boxes.clear();
        int busyduringbox = -1;
        boxes.whileopen = [&](const vantelo::testing::Recorder::Box&) {
            busyduringbox = mainview.busydepth;
        };
        main.turnonClick();
        finish();
        EXPECT_EQ(read("rb.vol"), checked ? "original" : "patched");
        EXPECT_EQ(read("plain.txt"), "p");
        EXPECT_EQ(mainview.patchon, Names{"mod.act"});
        ASSERT_EQ(boxes.messages().size(), checked ? 1u : 0u);
        if (checked) {
            EXPECT_NE(boxes.messages()[0].find("rb.vol"), std::string::npos);
            EXPECT_EQ(busyduringbox, 1);
        }
        boxes.whileopen = nullptr;
    }
}

// An error from the store ends the click: the error box, no rebuild, the selection and the
// cursor as they were; the window goes on working once the fault is gone.
TEST_F(MainFormTest, StoreErrorEndsTheClick) {
    struct Case {
        const char* name;
        bool withlist;  // the patch folder holds a patch file list
        Op failing;
        const char* error;
        const char* only;  // the failing calls' paths end so
    };
    // Neither leaves a copy: a Turn ON without its marker is put back whole.
    const Case cases[] = {
        {"patch file list cannot be opened", true, Op::readfile,
         "Cannot open file mod\\patchfilelist.txt", ""},
        {"marker cannot be written", false, Op::writefile, "File access denied", ".act"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path("mod"));
        for (const char* name : {"file.txt", "mod.act", "new.act"})
            std::filesystem::remove(path(name));
        boxes.clear();
        file("mod/file.txt");
        if (c.withlist) file("mod/patchfilelist.txt", "file.txt\r\n");
        file("old.act");
        main.FormActivate();
        pick("mod");
        file("new.act");
        platform.fail(c.failing, vantelo::platform::error_access_denied, 1, -1,
                      [&c](const std::string& path) { return path.ends_with(c.only); });
        main.turnonClick();
        finish();
        EXPECT_EQ(boxes.errors(), Names{c.error});
        EXPECT_FALSE(exists("file.txt"));
        EXPECT_EQ(mainview.patchon, Names{"old.act"});
        EXPECT_EQ(mainview.avselected, 0);
        EXPECT_EQ(mainview.busydepth, 0);
        platform.heal(c.failing);
        main.turnonClick();
        finish();
        EXPECT_EQ(boxes.errors().size(), 1u);
        EXPECT_EQ(mainview.patchon, (Names{"mod.act", "new.act", "old.act"}));
    }
}

struct DoubleClickCase {
    const char* name;
    int before;  // selected in patchav before
    int marker;  // selected in patchon, -1 for none
    int after;   // selected in patchav after
};

// patchav holds a, MyPatch (from the command line); patchon a.act, mypatch.act, stray.act.
TEST_F(MainFormTest, DoubleClickFindsThePatchFolder) {
    const DoubleClickCase cases[] = {
        {"finds the folder ignoring case", -1, 1, 1},
        {"replaces the selection", 1, 0, 0},
        {"no such folder: selection stays", 0, 2, 0},
        {"nothing selected in patchon: nothing happens", 0, -1, 0},
    };
    folder("a");
    folder("MyPatch");
    for (const char* m : {"a.act", "mypatch.act", "stray.act"}) file(m);
    platform.args = {"a", "MyPatch"};
    main.FormActivate();
    ASSERT_EQ(mainview.patchav, (Names{"a", "MyPatch"}));
    for (const DoubleClickCase& c : cases) {
        mainview.avselected = c.before;
        mainview.onselected = c.marker;
        main.patchonDblClick();
        EXPECT_EQ(mainview.avselected, c.after) << c.name;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// The switch file shows the button at the next refresh or free-area click, for good; a
// free-area click is a whole refresh, so it clears the selection.
TEST_F(MainFormTest, FreeAreaClickAndTheEditorButton) {
    folder("devadoveve.txt");  // a folder of that name does not count
    folder("first");
    main.FormActivate();
    EXPECT_FALSE(mainview.editorbutton);
    std::filesystem::remove(path("devadoveve.txt"));
    file("DevaDoveVe.TXT");
    pick("first");
    folder("second");
    file("second.act");
    main.FormClick();
    EXPECT_TRUE(mainview.editorbutton);
    EXPECT_EQ(mainview.patchav, (Names{"first", "second"}));
    EXPECT_EQ(mainview.avselected, -1);
    EXPECT_EQ(mainview.patchon, Names{"second.act"});
}

// Started in another folder (a shortcut's "Start in", or as administrator in the system
// folder), the program works in its own once start-up has entered it: the scan, the game
// data check, the editor's switch file, the command line's folders, the markers and the
// switch all in the program folder, and the other folder untouched.
TEST_F(MainFormTest, StartedElsewhereWorksInItsOwnFolder) {
    folder("inprogram");
    file("inprogram.act");
    file("MyMod/in-program.txt", "1");
    tmp.file("elsewhere/MyMod/in-current.txt");
    tmp.file("elsewhere/devadoveve.txt");
    tmp.folder("elsewhere/onlyhere");
    vantelo::testing::CurrentFolder cd(tmp.path() / "elsewhere");
    ASSERT_EQ(vantelo::windows::enterprogramfolder(platform), 0);
    main.FormActivate();
    EXPECT_EQ(mainview.patchav, (Names{"inprogram", "mymod"}));
    EXPECT_EQ(mainview.patchon, Names{"inprogram.act"});
    // "..\..\data" from elsewhere/ would lie outside the temporary tree.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(mainview.editorbutton);

    platform.args = {"inprogram", "onlyhere"};
    main.FormActivate();
    EXPECT_EQ(mainview.patchav, Names{"inprogram"});
    EXPECT_EQ(boxes.messages(), Names{program() + "onlyhere patch folder not found...."});

    boxes.clear();
    platform.args = {"MyMod"};
    main.FormActivate();
    EXPECT_EQ(mainview.patchav, Names{"MyMod"});
    pick("MyMod");
    main.turnonClick();
    finish();
    EXPECT_EQ(read("in-program.txt"), "1");
    EXPECT_TRUE(exists("MyMod.act"));
    EXPECT_EQ(mainview.patchon, (Names{"inprogram.act", "mymod.act"}));
    main.turnoffClick();
    finish();
    EXPECT_FALSE(exists("in-program.txt") || exists("MyMod.act"));
    EXPECT_EQ(mainview.patchon, Names{"inprogram.act"});
    for (const char* name : {"in-current.txt", "in-program.txt", "MyMod.act", "mymod.act"})
        EXPECT_FALSE(tmp.exists(std::string("elsewhere/") + name)) << name;
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
