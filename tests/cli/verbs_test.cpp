// What plan, status and conflicts print, field by field, on a small game folder: multi/ is
// the current folder and the target of its patch folders.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/conflictsverb.h"
#include "cli/output.h"
#include "cli/planverb.h"
#include "cli/statusverb.h"
#include "store/switching.h"
#include "tests/support/gametree.h"
#include "tests/support/testplatform.h"

namespace vantelo::cli {
namespace {

using store::Direction;
using testing::CurrentFolder;
using testing::TempDir;

// Runs the plan, status and conflicts verbs against real files in a temporary folder and checks
// what they print. The fixture makes multi/ the current folder, since patches are given by bare
// name and looked up from there. A test lays out files with file(), turns patches on through the
// store with turnon(), then calls json() or output(), which capture standard output and leave the
// exit status in `status`. The verbs and the switches share one TestPlatform, so a clock set on it
// shows in what status reports later.
class VerbsTest : public ::testing::Test {
protected:
    // The folder has to exist before it can become the current one.
    VerbsTest() {
        dir.folder("multi");
        here = std::make_unique<CurrentFolder>(dir.path() / "multi");
    }
    // Gives up the current folder while `dir` still exists. The members' order keeps to the same
    // rule: `here` is declared after `dir` and so is destroyed before it.
    ~VerbsTest() override { here.reset(); }

    void file(const std::string& relative, const std::string& content = "x") {
        dir.file("multi/" + relative, content);
    }
    // The switch's messages are dropped and nothing is checked here; a switch that failed shows up
    // in the expectations that follow.
    void turnon(const std::string& patch, bool cautious = true) {
        store::switchpatch(p, patch, Direction::on, cautious, [](const std::string&) {});
    }
    // Runs the verb; its standard output, and its exit status in `status`.
    template <class Words>
    std::string output(const Words& words) {
        ::testing::internal::CaptureStdout();
        // The type of `words` picks the verb's run() overload.
        status = run(p, words);
        // What the verb printed may still sit in the stdio buffer; it has to be out before the
        // capture is read.
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }
    template <class Words>
    Json json(Words words) {
        // `words` is a copy, so the caller's object keeps its own json flag and can be used again
        // with another field changed. Parsing throws if anything but one JSON document was
        // printed.
        words.json = true;
        return Json::parse(output(words));
    }

    // Declared ahead of the folders; `status` holds -1 until a verb has run.
    testing::TestPlatform p;
    TempDir dir;
    std::unique_ptr<CurrentFolder> here;
    int status = -1;
};

TEST_F(VerbsTest, EveryJsonFieldSaysWhatTheSwitchWouldDoOrDid) {
    file("list/a.dat", "a");
    // This list is what puts the patch in mode "listed"; the folder whole has none and is taken as
    // a whole folder.
    file("list/patchfilelist.txt", "a.dat\r\n");
    file("whole/Sky.cfg", "whole");
    file("whole/rb.vol", "r");
    // Differs from the patch's Sky.cfg in case alone, so plan has to match the two and give
    // SKY.CFG as the target.
    file("SKY.CFG", "game");
    // A name that is no UTF-8: on POSIX an overlong "/"; Windows names are 16-bit units,
    // and a lone surrogate among them comes out as no UTF-8 either.
#ifdef _WIN32
    const std::string stray = "a\xED\xA0\x80", strayhex = "61eda080",
                      straytext = "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    // The wide call takes the 16-bit units as they are, so the lone surrogate reaches the file
    // system without a conversion that could refuse or replace it.
    HANDLE h = CreateFileW(((dir.path() / "multi/whole").wstring() + L"\\a\xD800").c_str(),
                           GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    // Wine keeps names as UTF-8 on its host, where a lone surrogate has no spelling.
    const bool strayheld = h != INVALID_HANDLE_VALUE;
    if (strayheld) {
        CloseHandle(h);
    } else {
        std::cout << "not checked here: a name of a lone surrogate (the system holds none)\n";
        // Status further down expects 2 names for whole when cautious and 3 when not, whichever of
        // the two files was made.
        file("whole/a-stand-in", "overlong");  // the same count of names
    }
#else
    const bool strayheld = true;
    const std::string stray = "a\xC0\xAF", strayhex = "61c0af",
                      straytext = "a\xEF\xBF\xBD\xEF\xBF\xBD";
    file("whole/" + stray, "overlong");
#endif
    file("ro/ro.dat", "new");
    // With the write permission taken away below, this file makes the plan for ro fail with
    // "read-only". The permission is given back before ro is turned on, as that has to replace the
    // file.
    file("ro.dat", "old");
    file("mk/a.dat", "a");
    dir.folder("multi/mk.act");  // a marker that cannot be written
    std::filesystem::permissions(dir.path() / "multi/ro.dat",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read);
    // `pointer` is a JSON pointer into `document`. A path that leads nowhere yields null, so a
    // field that is absent fails as a mismatch under its `what`.
    struct Case {
        const char* what;
        Json document;
        const char* pointer;
        Json expected;
    };
    PlanWords list{Direction::on, "list"}, whole{Direction::on, "whole"}, ro{Direction::on, "ro"},
        mk{Direction::on, "mk"};
    PlanWords bold = whole;
    bold.cautious = false;
    // The five plans are taken before any patch is turned on, so they describe the same game
    // folder.
    const Json l = json(list), w = json(whole), r = json(ro), b = json(bold), m = json(mk);
    // Finds an entry by the patch's spelling of its name, whether that is a plain string or the
    // hex and text object of a name that is no UTF-8. Gives null if there is none.
    auto entry = [](const Json& plan, const std::string& name) {
        for (const Json& e : plan["entries"])
            if (e["name"] == Json(name) || (e["name"].is_object() && e["name"]["text"] == name))
                return e;
        return Json();
    };
    const Case cases[] = {
        {"mode listed", l, "/mode", "listed"},
        {"not turned on", l, "/turned_on", false},
        {"mode whole folder", w, "/mode", "wholefolder"},
        {"direction", w, "/direction", "on"},
        {"patch as used", w, "/patch", "whole"},
        {"cautious", w, "/cautious", true},
        {"not cautious", b, "/cautious", false},
        {"target as the disk spells it", entry(w, "Sky.cfg"), "/target", "SKY.CFG"},
        {"fate", entry(w, "Sky.cfg"), "/fate", "replaces"},
        {"critical", entry(w, "rb.vol"), "/fate", "critical"},
        {"critical copied when not cautious", entry(b, "rb.vol"), "/fate", "new"},
        {"counts", w, "/counts/replaces", 1},
        {"counts of the critical", w, "/counts/critical", 1},
        {"marker path", w, "/marker/path", "whole\\..\\whole.act"},
        {"marker fate", w, "/marker/fate", "writes"},
        {"would_fail false", w, "/would_fail", false},
        {"would_fail true", r, "/would_fail", true},
        {"reason", entry(r, "ro.dat"), "/reason", "read-only"},
        {"would_fail for the marker alone", m, "/would_fail", true},
        {"the marker's fate", m, "/marker/fate", "fails"},
        {"the marker's reason", m, "/marker/reason", "not a file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.document.value(Json::json_pointer(c.pointer), Json()), c.expected) << c.what;
    if (strayheld) {
        const Json e = entry(w, straytext);
        // value() throws on null, so a missing entry has to stop the test here to be told by this
        // message.
        ASSERT_TRUE(e.is_object()) << "no entry for a name that is no UTF-8";
        EXPECT_EQ(e.value(Json::json_pointer("/name/hex"), Json()), strayhex);
    }

    // Status and conflicts over several active patches.
    std::filesystem::permissions(dir.path() / "multi/ro.dat", std::filesystem::perms::owner_all);
    file("other/b.dat", "b");
    file("other/rb.vol", "o");
    // The order matters: whole, not cautious, copies its rb.vol, then other writes "o" over that
    // "r". This leaves whole with 2 of 3 names intact and other as the holder of the third.
    turnon("list");
    turnon("whole", false);
    turnon("other", false);  // its rb.vol over whole's
    // Set just before ro is turned on, so that this time belongs to ro, which is /active/2: the
    // expected order is list, other, ro, whole, not the order of turning on.
    p.clock = {2026, 12, 22, 10, 20, 41};
    turnon("ro");
    const Json s = json(StatusWords{});
    // Not cautious, so the critical rb.vol counts as well: whole goes from 2 names to 3 and is no
    // longer intact.
    const Json sb = json(StatusWords{false});
    // rb.vol is the one name that two of these folders share, so the conflict list is empty when
    // cautious and starts with rb.vol when not.
    ConflictsWords all{{"whole", "other", "list"}};
    const Json c = json(all);
    all.cautious = false;
    const Json cb = json(all);
    const Case more[] = {
        {"every active patch, in the window's order", s, "/active/0/marker", "list.act"},
        {"patch", s, "/active/1/patch", "other"},
        {"turned on", s, "/active/2/turned_on", "2026-12-22 10:20:41"},
        {"marker ok", s, "/active/0/marker_ok", true},
        {"folder exists", s, "/active/0/folder_exists", true},
        {"names, cautious", s, "/active/3/names", 2},
        {"names, not cautious", sb, "/active/3/names", 3},
        {"intact", s, "/active/3/intact", 2},
        {"a changed name", sb, "/active/3/changed/0/name", "rb.vol"},
        {"its holder", sb, "/active/3/changed/0/holder", "other"},
        {"no changed name when cautious", s, "/active/3/changed", Json::array()},
        {"is_intact", s, "/active/3/is_intact", true},
        {"not intact", sb, "/active/3/is_intact", false},
        {"all intact over several", s, "/all_intact", true},
        {"not all intact over several", sb, "/all_intact", false},
        {"nothing cut off", s, "/interrupted", Json::array()},
        {"conflicts: the patches compared", c, "/patches/1", "other"},
        {"no conflict of critical names when cautious", c, "/conflicts", Json::array()},
        {"the critical name conflicts when not", cb, "/conflicts/0/name", "rb.vol"},
        {"its writer", cb, "/conflicts/0/patches/1/patch", "other"},
        {"as that writer spells it", cb, "/conflicts/0/patches/0/name", "rb.vol"},
        {"active", cb, "/conflicts/0/patches/0/active", true},
    };
    for (const Case& k : more)
        EXPECT_EQ(k.document.value(Json::json_pointer(k.pointer), Json()), k.expected) << k.what;
}

// Twenty names are shown in full; the twenty-first gets "... and 1 more".
TEST_F(VerbsTest, StatusShowsTwentyMissingNamesAndHowManyMore) {
    for (int count : {20, 21}) {
        SCOPED_TRACE(count);
        // A game folder of its own for each count: the current folder is never removed.
        const std::string game = "game" + std::to_string(count) + "/";
        dir.folder(game);
        // Lives for one round of the loop, inside the fixture's own current folder.
        CurrentFolder there(dir.path() / game);
        // Counting from 100 gives f100 to f120, so each name starts with the "f1" that the count
        // of missing lines looks for.
        for (int i = 0; i < count; ++i)
            dir.file(game + "many/f" + std::to_string(100 + i) + ".dat");
        turnon("many");
        // Removes the copies in the game folder; those in many/ stay, so status still knows the
        // names and finds them missing.
        for (int i = 0; i < count; ++i)
            std::filesystem::remove(dir.path() / (game + "f" + std::to_string(100 + i) + ".dat"));
        std::istringstream lines(output(StatusWords{}));
        int missing = 0;
        std::vector<std::string> more;
        for (std::string line; std::getline(lines, line);) {
            missing += line.starts_with("    missing  f1");
            if (line.starts_with("    ...")) more.push_back(line);
        }
        EXPECT_EQ(missing, 20);
        // With 20 names there is no such line at all; with 21 it is a single line for the one left
        // over.
        EXPECT_EQ(more, count == 20 ? std::vector<std::string>{}
                                    : std::vector<std::string>{"    ... and 1 more missing"});
        // Missing names make the exit status 1, whether or not the list was cut.
        EXPECT_EQ(status, 1);
    }
}

}  // namespace
}  // namespace vantelo::cli
