// The patch list editor's logic: opening (generating a missing list), saving, failures.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "tests/windows/formfixture.h"

using vantelo::testing::Names;
using vantelo::testing::Op;

namespace {

class EditorFormTest : public vantelo::testing::FormTest {
protected:
    void open(const std::string& entry) {
        if (exists(entry)) {
            platform.args = {entry};
            main.FormActivate();
            boxes.clear();
            mainview.avselected = 0;
        }
        main.mkpflistClick(editor);
        finish();
    }
    std::string listpath(const std::string& entry) const {
        return program() + entry + "\\patchfilelist.txt";
    }
};

const char* const saved = "Patchfilelist.txt saved...";

TEST_F(EditorFormTest, NothingSelected) {
    folder("a");
    main.FormActivate();
    main.mkpflistClick(editor);
    finish();
    EXPECT_EQ(boxes.messages(), Names{"Select a patch folder first!!"});
    EXPECT_EQ(editorview.shown, 0);
    EXPECT_EQ(editorview.text_, "plist");
    EXPECT_FALSE(exists("a/patchfilelist.txt"));
}

// A missing list is written at once (while the wait cursor is on) and shown as on disk.
TEST_F(EditorFormTest, GeneratesAMissingList) {
    file("p/ReadMe.TXT");
    file("p/b.txt");
    file("p/A.dat");
    file("p/.hidden");
    folder("p/sub");
    open("p");
    const std::string expected = "a.dat\r\nb.txt\r\nreadme.txt\r\n";
    EXPECT_EQ(read("p/patchfilelist.txt"), expected);
    EXPECT_EQ(editorview.text_, expected);
    EXPECT_EQ(editorview.shown, 1);
    EXPECT_EQ(editor.listpath(), listpath("p"));
    EXPECT_EQ(mainview.busylog, (std::vector<bool>{true, false}));
    EXPECT_TRUE(boxes.boxes().empty());
    editor.saveplistClick();
    EXPECT_EQ(boxes.messages(), Names{saved});
    EXPECT_EQ(read("p/patchfilelist.txt"), expected);
}

// An existing list is loaded, never generated again; lone CR and LF become CR LF.
TEST_F(EditorFormTest, LoadsAnExistingListWithCrLfLines) {
    file("p/patchfilelist.txt", "a\nb\rc\r\n\n\rd");
    file("p/other.txt");
    open("p");
    EXPECT_EQ(editorview.text_, "a\r\nb\r\nc\r\n\r\n\r\nd");
    EXPECT_EQ(read("p/patchfilelist.txt"), "a\nb\rc\r\n\n\rd");
    EXPECT_EQ(platform.calls(Op::writefile), 0);
    editor.saveplistClick();
    EXPECT_EQ(read("p/patchfilelist.txt"), "a\r\nb\r\nc\r\n\r\n\r\nd");
}

// Saving writes the text byte for byte to the list that was opened, whatever the main
// window has selected by then.
TEST_F(EditorFormTest, SavesToTheListOpened) {
    file("a/patchfilelist.txt", "a list\r\n");
    file("b/patchfilelist.txt", "b list\r\n");
    platform.args = {"a", "b"};
    main.FormActivate();
    mainview.avselected = 0;
    main.mkpflistClick(editor);
    finish();
    for (const char* text : {"edited\r\nno end", ""}) {
        editorview.text_ = text;
        mainview.avselected = 1;
        editor.saveplistClick();
        EXPECT_EQ(read("a/patchfilelist.txt"), text);
        EXPECT_EQ(read("b/patchfilelist.txt"), "b list\r\n");
    }
    EXPECT_EQ(boxes.messages(), (Names{saved, saved}));
}

TEST_F(EditorFormTest, NeverOpenedSavesNothing) {
    editor.saveplistClick();
    EXPECT_EQ(boxes.errors(), Names{"List index out of bounds (-1)"});
    EXPECT_TRUE(boxes.messages().empty());
}

struct OpeningFailure {
    const char* name;
    bool listexists;
    Op failing;
    const char* error;
    bool listremains;
};

TEST_F(EditorFormTest, OpeningFailuresLeaveTheEditorAsItWas) {
    const OpeningFailure cases[] = {
        {"list cannot be created", false, Op::writefile, "Cannot create file ", false},
        {"generated list cannot be read back", false, Op::readfile, "Cannot open file ", true},
        {"existing list cannot be read", true, Op::readfile, "Cannot open file ", true},
    };
    for (const OpeningFailure& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path("p"));
        file("p/x.txt");
        if (c.listexists) file("p/patchfilelist.txt", "x.txt\r\n");
        editorview.text_ = "unsaved";
        platform.args = {"p"};
        main.FormActivate();
        mainview.avselected = 0;
        boxes.clear();
        platform.fail(c.failing, vantelo::platform::error_access_denied);
        main.mkpflistClick(editor);
        finish();
        platform.heal(c.failing);
        EXPECT_EQ(boxes.errors(), Names{c.error + listpath("p")});
        EXPECT_EQ(editorview.shown, 0);
        EXPECT_EQ(editorview.text_, "unsaved");
        EXPECT_EQ(exists("p/patchfilelist.txt"), c.listremains);
        EXPECT_EQ(mainview.busydepth, 0);
    }
}

TEST_F(EditorFormTest, SavingFailureWritesNothing) {
    file("p/patchfilelist.txt", "kept\r\n");
    open("p");
    editorview.text_ = "new";
    platform.fail(Op::writefile, vantelo::platform::error_access_denied);
    editor.saveplistClick();
    EXPECT_EQ(boxes.errors(), Names{"Cannot create file " + listpath("p")});
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(read("p/patchfilelist.txt"), "kept\r\n");
}

}  // namespace
