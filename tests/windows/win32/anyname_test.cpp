// The Win32 windows with names of any script, in a game whose path no single code page
// spells: the lists show them as they are, Turn ON and OFF and the double-click lookup
// reach them, and the editor generates, shows, takes and saves them, in the code page
// where every character fits and as UTF-8 where one does not.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/windows/win32/uifixture.h"

namespace w32 = vantelo::windows::win32;
namespace t = vantelo::testing;
using t::Names;

namespace {

class AnyNameWindowTest : public t::WindowTest {
protected:
    AnyNameWindowTest()
        : WindowTest(
              "Gry "
              "\xC5\x82/\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0") {}
    HWND plist() { return editorcontrol("plist"); }
    // A click, and the work it started beside the window to its end.
    void click(HWND button) {
        t::clickbutton(button);
        finish();
    }
};

// In the order the lists sort them: Latin, Cyrillic, Japanese.
const Names patches = {"caf\xC3\xA9", "\xC5\x82\x61tka", "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B",
                       "\xE3\x83\x91\xE3\x83\x83\xE3\x83\x81"};

TEST_F(AnyNameWindowTest, ListsSwitchAndLookUpEveryName) {
    for (const std::string& p : patches) file(p + "/" + p + ".dat", "of " + p);
    show();
    ASSERT_EQ(t::listitems(patchav()), patches);
    Names markers;
    for (int i = 0; i < static_cast<int>(patches.size()); ++i) {
        const std::string& p = patches[static_cast<std::size_t>(i)];
        t::clickitem(patchav(), i);
        click(control("turnon"));
        EXPECT_EQ(read(p + ".dat"), "of " + p);
        markers.push_back(p + ".act");
        EXPECT_EQ(t::listitems(patchon()), markers);
    }
    EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().front();
    // Each marker finds its folder again.
    for (int i = static_cast<int>(patches.size()) - 1; i >= 0; --i) {
        t::doubleclickitem(patchon(), i);
        EXPECT_EQ(t::listselection(patchav()), i);
    }
    for (int i = 0; i < static_cast<int>(patches.size()); ++i) {
        t::clickitem(patchav(), i);
        click(control("turnoff"));
        EXPECT_FALSE(exists(patches[static_cast<std::size_t>(i)] + ".dat"));
    }
    EXPECT_TRUE(t::listitems(patchon()).empty());
    EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().front();
}

// Started in another folder, the program enters its own, whose path no code page spells,
// at start-up: it lists its patches there and switches one into it.
TEST_F(AnyNameWindowTest, StartedElsewhereEntersItsOwnFolder) {
    file(patches[1] + "/in-program.txt", "1");
    tmp.file("away/stranger/two.txt", "2");
    t::CurrentFolder cd(tmp.path() / "away");
    show();
    EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().front();
    ASSERT_EQ(t::listitems(patchav()), Names{patches[1]});
    t::clickitem(patchav(), 0);
    click(control("turnon"));
    EXPECT_EQ(read("in-program.txt"), "1");
    EXPECT_EQ(t::listitems(patchon()), Names{patches[1] + ".act"});
    EXPECT_FALSE(tmp.exists("away/in-program.txt"));
}

// A name in a message box as it is: the patch folder that went missing.
TEST_F(AnyNameWindowTest, BoxesShowNamesAsTheyAre) {
    folder(patches[1]);
    show();
    t::clickitem(patchav(), 0);
    RemoveDirectoryW(path(patches[1]).c_str());
    click(control("turnon"));
    ASSERT_FALSE(boxes.seen.empty());
    EXPECT_NE(boxes.seen.back().text.find(patches[1]), std::string::npos) << boxes.seen.back().text;
}

TEST_F(AnyNameWindowTest, EditorKeepsEveryCharacterAndTheCodePageWhereItFits) {
    file("devadoveve.txt");
    file("a/caf\xC3\xA9.txt");
    file("a/b.txt");
    file("b/\xC5\x82\x61tka.txt");
    show();
    // Every name fits the code page: the list is written in it, and shown as it reads.
    t::clickitem(patchav(), 0);
    click(control("mkpflist"));
    EXPECT_EQ(read("a/patchfilelist.txt"), "b.txt\r\ncaf\xE9.txt\r\n");
    EXPECT_EQ(t::windowtext(plist()), "b.txt\r\ncaf\xC3\xA9.txt\r\n");
    // Saved unchanged: the same bytes. A character beyond the code page typed in: UTF-8.
    click(editorcontrol("saveplist"));
    EXPECT_EQ(read("a/patchfilelist.txt"), "b.txt\r\ncaf\xE9.txt\r\n");
    SetFocus(plist());
    const int length = GetWindowTextLengthW(plist());
    SendMessageW(plist(), EM_SETSEL, length, length);
    t::type(plist(), "\xD0\xB6.txt");  // ж
    click(editorcontrol("saveplist"));
    EXPECT_EQ(read("a/patchfilelist.txt"), "b.txt\r\ncaf\xC3\xA9.txt\r\n\xD0\xB6.txt");
    // A name beyond the code page: generated as UTF-8, shown as it is.
    activate(mainwindow());
    t::clickitem(patchav(), 1);
    click(control("mkpflist"));
    EXPECT_EQ(read("b/patchfilelist.txt"), "\xC5\x82\x61tka.txt\r\n");
    EXPECT_EQ(t::windowtext(plist()), "\xC5\x82\x61tka.txt\r\n");
}

}  // namespace
