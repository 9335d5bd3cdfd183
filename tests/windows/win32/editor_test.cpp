// The Win32 editor driven through its controls: generate, type, save to the list it
// opened, close (hidden, text kept), the main window's refresh on coming back, and the
// error box of a failed opening. What the editor's logic does is tested once,
// toolkit-free (tests/windows/editor_test.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "tests/windows/win32/uifixture.h"

namespace w32 = vantelo::windows::win32;
namespace t = vantelo::testing;
using t::Names;

namespace {

const char* const saved = "Patchfilelist.txt saved...";

class EditorWindowTest : public t::WindowTest {
protected:
    HWND plist() { return editorcontrol("plist"); }
    void openeditor() {
        t::clickbutton(control("mkpflist"));
        finish();
    }
    void save() {
        t::clickbutton(editorcontrol("saveplist"));
        loop();
    }
};

TEST_F(EditorWindowTest, GenerateEditSaveCloseAndComeBack) {
    file("devadoveve.txt");
    file("p/ReadMe.TXT");
    file("p/b.txt");
    file("p/.hidden");
    folder("p/sub");
    file("q/patchfilelist.txt", "q list\r\n");
    show();
    t::clickitem(patchav(), 0);
    openeditor();
    const std::string generated = "b.txt\r\nreadme.txt\r\n";
    EXPECT_EQ(read("p/patchfilelist.txt"), generated);  // on disk before any save
    EXPECT_EQ(t::windowtext(plist()), generated);
    EXPECT_TRUE(IsWindowVisible(editorwindow()));
    EXPECT_EQ(GetActiveWindow(), editorwindow());
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(t::listselection(patchav()), 0);  // leaving the main window refreshes nothing

    // Type: the first line goes, the last line end goes.
    SetFocus(plist());
    SendMessageA(plist(), EM_SETSEL, 0, 7);
    SendMessageA(plist(), WM_CHAR, VK_BACK, 1);
    const int length = GetWindowTextLengthA(plist());
    SendMessageA(plist(), EM_SETSEL, length - 2, length);
    SendMessageA(plist(), WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(t::windowtext(plist()), "readme.txt");
    save();
    EXPECT_EQ(boxes.texts(), Names{saved});
    EXPECT_EQ(boxes.seen[0].caption, "Vantelo");
    EXPECT_EQ(read("p/patchfilelist.txt"), "readme.txt");
    EXPECT_EQ(GetActiveWindow(), editorwindow());

    EXPECT_EQ(t::windowtext(editorwindow()), "Patch List editor - p");

    // The close box asks about typed work in the system's box, its buttons worded Save,
    // Discard and Cancel: Cancel keeps the editor, Discard hides it with the list's text
    // back, Save writes and hides it; hidden, the window is kept.
    t::type(plist(), " unsaved");
    const std::string question = "Save the changes to " + program() + "p\\patchfilelist.txt?";
    struct Answer {
        int button;
        bool hidden;
        const char* text;
        const char* ondisk;
    };
    for (const Answer& a : {Answer{IDCANCEL, false, "readme.txt unsaved", "readme.txt"},
                            Answer{IDNO, true, "readme.txt", "readme.txt"},
                            Answer{IDYES, true, "readme.txt unsaved", "readme.txt unsaved"}}) {
        SCOPED_TRACE(a.button);
        if (a.button == IDYES) {
            const int end = GetWindowTextLengthA(plist());
            SendMessageA(plist(), EM_SETSEL, end, end);
            t::type(plist(), " unsaved");
        }
        boxes.clear();
        boxes.answer = a.button;
        SendMessageA(editorwindow(), WM_CLOSE, 0, 0);
        loop();
        ASSERT_EQ(boxes.seen.size(), a.button == IDYES ? 2u : 1u);
        EXPECT_EQ(boxes.seen[0].text, question);
        EXPECT_EQ(boxes.seen[0].buttons, (Names{"&Save", "&Discard", "Cancel"}));
        EXPECT_EQ(boxes.seen[0].defaultbutton, IDYES);
        EXPECT_TRUE(IsWindow(editorwindow()));
        EXPECT_EQ(IsWindowVisible(editorwindow()) == FALSE, a.hidden);
        EXPECT_EQ(t::windowtext(plist()), a.text);
        EXPECT_EQ(read("p/patchfilelist.txt"), a.ondisk);
        if (!a.hidden) ShowWindow(editorwindow(), SW_SHOW);
    }
    SendMessageA(plist(), EM_SETSEL, GetWindowTextLengthA(plist()), GetWindowTextLengthA(plist()));
    t::type(plist(), " more");

    // Back in the main window: refreshed, nothing selected; the editor still saves to the
    // list it opened, whichever folder is selected now.
    activate(mainwindow());
    EXPECT_EQ(t::listselection(patchav()), -1);
    t::clickitem(patchav(), 1);
    boxes.clear();
    save();
    EXPECT_EQ(boxes.texts(), Names{saved});
    EXPECT_EQ(read("p/patchfilelist.txt"), "readme.txt unsaved more");
    EXPECT_EQ(read("q/patchfilelist.txt"), "q list\r\n");
}

// The folder listed is gone by the time the button is pressed.
TEST_F(EditorWindowTest, FolderMissingUnderTheProgramFolder) {
    file("devadoveve.txt");
    platform.args = {};
    folder("ghost");
    folder("x");
    show();
    boxes.clear();
    std::filesystem::remove(path("ghost"));
    t::clickitem(patchav(), 0);
    openeditor();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "Cannot create file " + program() + "ghost\\patchfilelist.txt.");
    EXPECT_TRUE(boxes.seen[0].icon);
    EXPECT_FALSE(IsWindowVisible(editorwindow()));
}

}  // namespace
