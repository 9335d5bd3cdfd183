// The patch list editor's logic: opening (generating a missing list), saving, failures, the
// caption that names the list's folder, and the question before typed work is lost.
#include <gtest/gtest.h>

#include <filesystem>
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

// Nothing selected: the message, and the editor as it was, also one open on a list.
TEST_F(EditorFormTest, NothingSelected) {
    folder("a");
    folder("b");
    main.FormActivate();
    main.mkpflistClick(editor);
    finish();
    EXPECT_EQ(boxes.messages(), Names{"Select a patch folder first!!"});
    EXPECT_TRUE(boxes.errors().empty());
    EXPECT_EQ(editorview.shown, 0);
    EXPECT_EQ(editorview.text_, "plist");
    EXPECT_FALSE(exists("a/patchfilelist.txt") || exists("b/patchfilelist.txt"));

    pick("a");
    main.mkpflistClick(editor);
    finish();
    editorview.text_ = "edited";
    mainview.avselected = -1;
    boxes.clear();
    main.mkpflistClick(editor);
    finish();
    EXPECT_EQ(boxes.messages(), Names{"Select a patch folder first!!"});
    EXPECT_EQ(editorview.shown, 1);
    EXPECT_EQ(editorview.text_, "edited");
    EXPECT_EQ(read("a/patchfilelist.txt"), "");
}

// A missing list is written at once (while the wait cursor is on) and shown as on disk: the
// patch's plain files, lower-cased, in the order of the names' collation.
TEST_F(EditorFormTest, GeneratesAMissingList) {
    file("p/ReadMe.TXT");
    file("p/b.txt");
    file("p/A.dat");
    file("p/cb.txt");
    file("p/c-d.txt");  // the hyphen is ignored by the collation: after cb.txt
    file("p/.hidden");
    file("p/locked.txt");
    std::filesystem::permissions(path("p/locked.txt"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
    file("p/sub/inner.txt");
    open("p");
    const std::string expected = "a.dat\r\nb.txt\r\ncb.txt\r\nc-d.txt\r\nreadme.txt\r\n";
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

// An existing list is loaded, never generated again (the patch folder is not even
// searched); lone CR and LF become CR LF.
TEST_F(EditorFormTest, LoadsAnExistingListWithCrLfLines) {
    struct Case {
        const char* list;
        const char* shown;
    };
    const Case cases[] = {
        {"a\nb\rc\r\n\n\rd", "a\r\nb\r\nc\r\n\r\n\r\nd"},
        {"zz.txt\r\nMissing.DLL\r\n\r\n  spaced \r\n",
         "zz.txt\r\nMissing.DLL\r\n\r\n  spaced \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        file("p/patchfilelist.txt", c.list);
        file("p/other.txt");
        platform.args = {"p"};
        main.FormActivate();
        mainview.avselected = 0;
        const int searches = platform.calls(Op::findfirst);
        const int writes = platform.calls(Op::writefile);
        main.mkpflistClick(editor);
        finish();
        EXPECT_EQ(editorview.text_, c.shown);
        EXPECT_EQ(read("p/patchfilelist.txt"), c.list);
        EXPECT_EQ(platform.calls(Op::writefile), writes);
        EXPECT_EQ(platform.calls(Op::findfirst), searches);
        editor.saveplistClick();
        EXPECT_EQ(read("p/patchfilelist.txt"), c.shown);
    }
}

// A list generated for an empty folder, or one of left-out entries only, is empty.
TEST_F(EditorFormTest, GeneratesAnEmptyList) {
    for (bool withexcluded : {false, true}) {
        SCOPED_TRACE(withexcluded ? "only left-out entries" : "empty folder");
        std::filesystem::remove_all(path("p"));
        folder("p");
        if (withexcluded) {
            folder("p/sub");
            file("p/.dot");
        }
        editorview.text_ = "plist";
        open("p");
        EXPECT_TRUE(exists("p/patchfilelist.txt"));
        EXPECT_EQ(read("p/patchfilelist.txt"), "");
        EXPECT_EQ(editorview.text_, "");
        EXPECT_TRUE(boxes.boxes().empty());
    }
    EXPECT_EQ(editorview.shown, 2);
}

// Opening again, the same list or another, replaces unsaved text without a question.
TEST_F(EditorFormTest, ReopeningReplacesUnsavedText) {
    file("a/patchfilelist.txt", "one\r\n");
    file("b/patchfilelist.txt", "two\r\n");
    platform.args = {"a", "b"};
    main.FormActivate();
    mainview.avselected = 0;
    main.mkpflistClick(editor);
    finish();
    editorview.text_ = "unsaved";
    main.mkpflistClick(editor);
    finish();
    EXPECT_EQ(editorview.text_, "one\r\n");
    editorview.text_ = "unsaved";
    mainview.avselected = 1;
    main.mkpflistClick(editor);
    finish();
    EXPECT_EQ(editorview.text_, "two\r\n");
    EXPECT_EQ(editorview.shown, 3);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(read("a/patchfilelist.txt"), "one\r\n");
}

// Saving writes the text byte for byte to the list that was opened, whatever the main
// window has selected by then: another folder, or none.
TEST_F(EditorFormTest, SavesToTheListOpened) {
    file("a/patchfilelist.txt", "a list\r\n");
    file("b/patchfilelist.txt", "b list\r\n");
    platform.args = {"a", "b"};
    main.FormActivate();
    mainview.avselected = 0;
    main.mkpflistClick(editor);
    finish();
    for (int selected : {1, -1}) {
        for (const char* text : {"edited\r\nno end", ""}) {
            editorview.text_ = text;
            mainview.avselected = selected;
            editor.saveplistClick();
            EXPECT_EQ(read("a/patchfilelist.txt"), text);
            EXPECT_EQ(read("b/patchfilelist.txt"), "b list\r\n");
        }
    }
    EXPECT_EQ(boxes.messages(), (Names{saved, saved, saved, saved}));
    EXPECT_TRUE(boxes.errors().empty());
}

TEST_F(EditorFormTest, NeverOpenedSavesNothing) {
    folder("a");
    main.FormActivate();
    pick("a");
    editor.saveplistClick();
    EXPECT_EQ(boxes.errors(), Names{"List index out of bounds (-1)"});
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_FALSE(exists("a/patchfilelist.txt"));
}

// The folder listed is gone by the time the button is pressed: no list, no folder made.
TEST_F(EditorFormTest, FolderMissingUnderTheProgramFolder) {
    mainview.patchav = {"ghost"};
    mainview.avselected = 0;
    main.mkpflistClick(editor);
    finish();
    EXPECT_EQ(boxes.errors(), Names{"Cannot create file " + listpath("ghost")});
    EXPECT_EQ(editorview.shown, 0);
    EXPECT_FALSE(exists("ghost"));
}

struct OpeningFailure {
    const char* name;
    bool listexists;
    Op failing;
    const char* error;
    bool listremains;
};

// A failed opening shows the error and leaves the editor as it was: hidden, or open and
// still bound to the list it was opened on.
TEST_F(EditorFormTest, OpeningFailuresLeaveTheEditorAsItWas) {
    const OpeningFailure cases[] = {
        {"list cannot be created", false, Op::writefile, "Cannot create file ", false},
        {"generated list cannot be read back", false, Op::readfile, "Cannot open file ", true},
        {"existing list cannot be read", true, Op::readfile, "Cannot open file ", true},
    };
    for (bool alreadyopen : {false, true}) {
        for (const OpeningFailure& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (alreadyopen ? ", editor open" : ""));
            std::filesystem::remove_all(path("p"));
            file("p/x.txt");
            if (c.listexists) file("p/patchfilelist.txt", "x.txt\r\n");
            file("q/patchfilelist.txt", "from q\r\n");
            platform.args = {"p", "q"};
            main.FormActivate();
            const int shown = editorview.shown;
            if (alreadyopen) {
                mainview.avselected = 1;
                main.mkpflistClick(editor);
                finish();
            }
            editorview.text_ = "unsaved";
            mainview.avselected = 0;
            boxes.clear();
            platform.fail(c.failing, vantelo::platform::error_access_denied);
            main.mkpflistClick(editor);
            finish();
            platform.heal(c.failing);
            EXPECT_EQ(boxes.errors(), Names{c.error + listpath("p")});
            EXPECT_TRUE(boxes.messages().empty());
            EXPECT_EQ(editorview.shown, shown + (alreadyopen ? 1 : 0));
            EXPECT_EQ(editorview.text_, "unsaved");
            EXPECT_EQ(exists("p/patchfilelist.txt"), c.listremains);
            if (c.listexists) {
                EXPECT_EQ(read("p/patchfilelist.txt"), "x.txt\r\n");
            }
            EXPECT_EQ(mainview.busydepth, 0);
            if (alreadyopen) {
                editor.saveplistClick();
                EXPECT_EQ(read("q/patchfilelist.txt"), "unsaved");
                EXPECT_EQ(exists("p/patchfilelist.txt"), c.listremains);
            }
        }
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
    EXPECT_EQ(editorview.text_, "new");
}

// The caption names the folder whose list the editor holds, and follows each opening.
TEST_F(EditorFormTest, CaptionNamesTheListsFolder) {
    file("nightsky/patchfilelist.txt", "a\r\n");
    file("dawn/x.txt");
    platform.args = {"nightsky", "dawn"};
    main.FormActivate();
    pick("nightsky");
    main.mkpflistClick(editor);
    finish();
    EXPECT_EQ(editorview.caption, "Patch List editor - nightsky");
    pick("dawn");
    main.mkpflistClick(editor);
    finish();
    EXPECT_EQ(editorview.caption, "Patch List editor - dawn");
}

TEST(ListFolderTest, TheFolderBeforeTheListsName) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\games\\multi\\nightsky\\patchfilelist.txt", "nightsky"},
        {"/games/multi/night sky/patchfilelist.txt", "night sky"},
        {"multi\\\\odd\\\\patchfilelist.txt", "odd"},
        {"patchfilelist.txt", ""},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(vantelo::windows::listfolder(path), folder) << path;
}

struct Closing {
    const char* name;
    const char* typed;  // nullptr: the text as opened
    vantelo::windows::MessageBoxes::Keep keep;
    bool asked, closes;
    const char* ondisk;
    const char* textafter;
};

// Closing asks only about a text changed since it was opened or saved: Save writes it and
// closes, Discard closes with the list's text back, Cancel keeps the editor and its text;
// the main window's close asks the same once nothing runs beside it.
TEST_F(EditorFormTest, ClosingAsksAboutTypedWork) {
    using Keep = vantelo::windows::MessageBoxes::Keep;
    const Closing cases[] = {
        {"unchanged", nullptr, Keep::cancel, false, true, "kept\r\n", "kept\r\n"},
        {"typed, saved", "new\r\n", Keep::save, true, true, "new\r\n", "new\r\n"},
        {"typed, discarded", "new\r\n", Keep::discard, true, true, "kept\r\n", "kept\r\n"},
        {"typed, cancelled", "new\r\n", Keep::cancel, true, false, "kept\r\n", "new\r\n"},
    };
    for (bool frommain : {false, true}) {
        for (const Closing& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (frommain ? ", main window" : ", editor"));
            file("p/patchfilelist.txt", "kept\r\n");
            open("p");
            if (c.typed) editorview.text_ = c.typed;
            boxes.clear();
            boxes.keep = c.keep;
            const bool closes = frommain ? main.FormCloseQuery(&editor) : editor.FormCloseQuery();
            EXPECT_EQ(closes, c.closes);
            using Box = vantelo::testing::Recorder::Box;
            const Box question{vantelo::testing::Recorder::Kind::savequestion,
                               "Save the changes to " + listpath("p") + "?"};
            std::vector<Box> expected;
            if (c.asked) expected.push_back(question);
            if (c.keep == Keep::save && c.asked)
                expected.push_back({vantelo::testing::Recorder::Kind::message, saved});
            EXPECT_EQ(boxes.boxes(), expected);
            EXPECT_EQ(read("p/patchfilelist.txt"), c.ondisk);
            EXPECT_EQ(editorview.text_, c.textafter);
            // Whatever was kept or dropped, a second close has nothing left to ask.
            if (c.closes) {
                boxes.clear();
                EXPECT_TRUE(editor.FormCloseQuery());
                EXPECT_TRUE(boxes.questions().empty() && boxes.boxes().empty());
            }
        }
    }
}

// A saved text is the new point of comparison; a save that fails keeps the editor open.
TEST_F(EditorFormTest, ClosingAfterSavingAndAFailedSave) {
    using Keep = vantelo::windows::MessageBoxes::Keep;
    file("p/patchfilelist.txt", "kept\r\n");
    open("p");
    EXPECT_TRUE(editor.FormCloseQuery());  // opened and unchanged
    editorview.text_ = "saved\r\n";
    editor.saveplistClick();
    boxes.clear();
    EXPECT_TRUE(editor.FormCloseQuery());
    EXPECT_TRUE(boxes.boxes().empty());

    editorview.text_ = "again\r\n";
    boxes.keep = Keep::save;
    platform.fail(Op::writefile, vantelo::platform::error_access_denied);
    EXPECT_FALSE(editor.FormCloseQuery());
    platform.heal(Op::writefile);
    EXPECT_EQ(boxes.errors(), Names{"Cannot create file " + listpath("p")});
    EXPECT_EQ(read("p/patchfilelist.txt"), "saved\r\n");
    EXPECT_EQ(editorview.text_, "again\r\n");
}

// An editor never opened has nothing to lose.
TEST_F(EditorFormTest, NeverOpenedClosesWithoutAsking) {
    editorview.text_ = "typed";
    EXPECT_TRUE(editor.FormCloseQuery());
    EXPECT_TRUE(main.FormCloseQuery(&editor));
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
