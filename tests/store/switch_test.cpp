#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/xattr.h>
#endif

#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "store/plan.h"
#include "tests/platform/platformcase.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

class SwitchTest : public ::testing::Test, public GameFolder {};

TEST_F(SwitchTest, WholeFolderOnCopiesEveryFileAndWritesTheMarker) {
    patchfile("textures.dat");
    patchfile("HIGH.wav");
    patchfile("readonly.txt");
    ::chmod((dir.str() + "multi/mypatch/readonly.txt").c_str(), 0444);
    patchfile(".dotfile");
    dir.folder("multi/mypatch/sub");
    patchfile("sub/inner.dat");
    targetfile("textures.dat");

    auto report = run(Direction::on);
    EXPECT_TRUE(report.fails.empty());
    EXPECT_TRUE(shown.texts.empty());
    EXPECT_EQ(dir.read("multi/textures.dat"), "new");
    EXPECT_TRUE(intarget("HIGH.wav"));
    EXPECT_TRUE(intarget("readonly.txt"));
    EXPECT_FALSE(intarget(".dotfile"));
    EXPECT_FALSE(intarget("sub"));  // no folder is created
    std::string marker = patch() + "\\..\\mypatch.act";
    EXPECT_EQ(dir.read("multi/mypatch.act"),
              "patch activated from path:" + marker + " at time:2004-21-03--14-05-09\r\n");

    shown.texts.clear();
    report = run(Direction::off);
    EXPECT_TRUE(report.fails.empty());
    for (const char* name : {"HIGH.wav", "readonly.txt", "mypatch.act"})
        EXPECT_FALSE(intarget(name)) << name;
    // The game's own file, which Turn ON replaced, is back.
    EXPECT_EQ(dir.read("multi/textures.dat"), "old");
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"1 kept file given back: textures.dat"}));
    EXPECT_TRUE(dir.exists("multi/mypatch/textures.dat"));
}

// A program that opened a name before Turn OFF moved it aside may write it afterwards,
// through its open file: what the name had is looked at again before it goes, and comes back.
TEST_F(SwitchTest, TurnOffKeepsAFileWrittenAfterItsFirstLook) {
    patchfile("a.dat", "patch's");
    run(Direction::on);
    store::SwitchOptions options;
    options.progress = [&](store::Phase phase, std::size_t done, std::size_t) {
        if (phase != store::Phase::committing || done != 0) return;
        bool aside = false;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "multi")) {
            const std::string name = e.path().filename().string();
            if (name.starts_with(".vantelo-aside-") && !name.ends_with("m")) {
                std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << "written meanwhile";
                aside = true;
            }
        }
        // Where the system holds a name while it deletes it, the name stands until the drop.
        if (!aside)
            std::ofstream(dir.path() / "multi" / "a.dat", std::ios::binary | std::ios::trunc)
                << "written meanwhile";
    };
    const auto report = store::switchpatch(p, patch(), Direction::off, true, shown.sink(), options);
    EXPECT_EQ(dir.read("multi/a.dat"), "written meanwhile");
    EXPECT_EQ(report.changed, (std::vector<std::string>{"a.dat"}));
    EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
}

TEST_F(SwitchTest, NowstampIsYearDayMonthHourMinuteSecond) {
    p.clock = {1999, 12, 7, 3, 4, 5};
    EXPECT_EQ(store::nowstamp(p), "1999-07-12--03-04-05");
    EXPECT_EQ(store::nowstamp(p).size(), 20u);
}

TEST_F(SwitchTest, TurningOnTwiceLeavesOneLineWithTheLaterTime) {
    patchfile("a.dat");
    run(Direction::on);
    p.clock = {2005, 1, 2, 23, 59, 58};
    run(Direction::on);
    EXPECT_EQ(dir.read("multi/mypatch.act"),
              "patch activated from path:" + patch() +
                  "\\..\\mypatch.act at time:2005-02-01--23-59-58\r\n");
}

TEST_F(SwitchTest, MarkerNameFollowsTheBaseName) {
    struct Case {
        std::string folder, markerfile, markerpath;
    } cases[] = {
        // relative to the patch folder's parent: sub\mypatch's target is sub
        {"multi/mypatch", "multi/mypatch.act", "multi/mypatch\\..\\mypatch.act"},
        {"multi\\mypatch", "multi/mypatch.act", "multi\\mypatch\\..\\mypatch.act"},
        // trailing separators are dropped: P\ is P
        {"multi/mypatch\\", "multi/mypatch.act", "multi/mypatch\\..\\mypatch.act"},
        {"multi/mypatch//", "multi/mypatch.act", "multi/mypatch\\..\\mypatch.act"},
    };
    patchfile("a.dat");
    for (const auto& c : cases) {
        run(Direction::on, true, dir.str() + c.folder);
        ASSERT_TRUE(dir.exists(c.markerfile)) << c.folder;
        EXPECT_EQ(dir.read(c.markerfile), "patch activated from path:" + dir.str() + c.markerpath +
                                              " at time:2004-21-03--14-05-09\r\n");
        run(Direction::off, true, dir.str() + c.folder);
        EXPECT_FALSE(dir.exists(c.markerfile)) << c.folder;
    }
}

// Both directions, both modes: what turning on skips, turning off leaves in place.
TEST_F(SwitchTest, CautiousModeSkipsCriticalNamesWithAMessage) {
    struct Case {
        std::string name;
        bool wholefolder, listed;
    } cases[] = {
        {"rb.vol", true, true},      {"RBMULTI.VOL", true, true}, {"patch.vol", true, true},
        {"a", true, true},           {"lowres.vol", false, true}, {"action.bmp", false, true},
        {"mytex.vol", false, false},
    };
    for (bool listed : {false, true}) {
        std::string bytes;
        for (const auto& c : cases) {
            patchfile(c.name);
            bytes += c.name + "\r\n";
        }
        if (listed) list(bytes);
        dir.folder("multi/mypatch/rb");
        for (Direction d : {Direction::on, Direction::off}) {
            // Off starts from every name turned on; on from none of them there.
            if (d == Direction::off) run(Direction::on, false);
            shown.texts.clear();
            run(d);
            std::vector<std::string> expected;
            for (const auto& c : cases) {
                bool critical = listed ? c.listed : c.wholefolder;
                EXPECT_EQ(intarget(c.name), d == Direction::on ? !critical : critical)
                    << c.name << (listed ? " listed" : " whole folder");
                if (critical) expected.push_back(skiptext(c.name));
            }
            if (!listed) expected.push_back(skiptext("rb"));  // a critical subfolder too
            std::sort(expected.begin(), expected.end());
            auto got = shown.texts;  // whole-folder order is the file system's
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << (listed ? "listed" : "whole folder");
            run(Direction::off, false);
        }
    }
    shown.texts.clear();
    run(Direction::on, false);
    EXPECT_TRUE(shown.texts.empty());
    for (const auto& c : cases) EXPECT_TRUE(intarget(c.name)) << c.name;
}

// The attribute word's hidden (2) or system (4) bit on a file; false where this file
// system cannot hold it.
bool setword(const std::string& path, unsigned bits) {
#ifdef _WIN32
    return SetFileAttributesA(path.c_str(), bits) != 0;
#else
    std::string text = "0x" + std::to_string(bits);
    return ::setxattr(path.c_str(), "user.DOSATTRIB", text.data(), text.size(), 0) == 0;
#endif
}

TEST_F(SwitchTest, HiddenAndSystemFilesOfAPatchFolderTakePart) {
    patchfile("hid.dat");
    patchfile("sys.dat");
    if (!setword(patch() + "/hid.dat", 2) || !setword(patch() + "/sys.dat", 4))
        GTEST_SKIP() << "this file system keeps no DOS attributes";
    auto on = run(Direction::on);
    EXPECT_TRUE(on.fails.empty());
    EXPECT_TRUE(intarget("hid.dat"));
    EXPECT_TRUE(intarget("sys.dat"));
    auto off = run(Direction::off);
    EXPECT_TRUE(off.fails.empty());
    EXPECT_TRUE(off.changed.empty());
    EXPECT_FALSE(intarget("hid.dat"));
    EXPECT_FALSE(intarget("sys.dat"));
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(SwitchTest, ListedModeTakesOnlyTheListedNames) {
    patchfile("one.dat");
    patchfile("two.dat");
    patchfile("unlisted.dat");
    dir.folder("multi/textures");
    patchfile("textures/rb.vol");
    patchfile("sounds/x.wav");  // the target has no sounds folder
    list("one.dat\r\ntwo.dat\r\nmissing.dat\r\ntextures\\rb.vol\r\nsounds/x.wav\r\n");

    // A missing source is named apart from the copies that failed, here one that could not
    // go where its folder is missing.
    auto report = run(Direction::on);
    EXPECT_EQ(report.fails, (std::vector<std::string>{"sounds/x.wav"}));
    EXPECT_EQ(report.missing, (std::vector<std::string>{"missing.dat"}));
    EXPECT_EQ(shown.texts,
              (std::vector<std::string>{
                  "Some files could not be copied:\nsounds/x.wav (target folder missing)",
                  "Listed in patchfilelist.txt but missing from the patch folder:\nmissing.dat"}));
    EXPECT_TRUE(intarget("one.dat"));
    EXPECT_TRUE(intarget("two.dat"));
    EXPECT_FALSE(intarget("unlisted.dat"));
    EXPECT_FALSE(intarget("patchfilelist.txt"));
    EXPECT_TRUE(intarget("textures/rb.vol"));
    EXPECT_FALSE(intarget("sounds"));
    EXPECT_TRUE(intarget("mypatch.act"));

    // Off deletes the listed copies; a listed name the patch folder lacks is no copy of it.
    targetfile("missing.dat");
    targetfile("unlisted.dat");
    shown.texts.clear();
    report = run(Direction::off);
    EXPECT_TRUE(report.fails.empty());
    EXPECT_EQ(report.changed, (std::vector<std::string>{"missing.dat"}));
    for (const char* name : {"one.dat", "two.dat", "textures/rb.vol", "mypatch.act"})
        EXPECT_FALSE(intarget(name)) << name;
    EXPECT_TRUE(intarget("missing.dat"));
    EXPECT_TRUE(intarget("unlisted.dat"));
    EXPECT_TRUE(intarget("textures"));
}

TEST_F(SwitchTest, ListedModeCriticalTestComesFirstInBothDirections) {
    list("RBMULTI.VOL\r\n rb.vol\r\nlowres.vol\r\naction.bmp\r\nrb.vol\r\nrb.vol\r\n\r\n");
    targetfile("lowres.vol");
    for (Direction d : {Direction::on, Direction::off}) {
        shown.texts.clear();
        run(d);
        EXPECT_EQ(shown.texts,
                  (std::vector<std::string>{skiptext("RBMULTI.VOL"), skiptext(" rb.vol"),
                                            skiptext("lowres.vol"), skiptext("action.bmp"),
                                            skiptext("rb.vol"), skiptext("rb.vol")}));
        EXPECT_TRUE(intarget("lowres.vol"));
    }
}

TEST_F(SwitchTest, OtherSpellingsOfACriticalNameAreSkippedToo) {
    patchfile("rb.vol", "patched");
    targetfile("rb.vol", "game");
    targetfile("rbshell.vol", "game");
    dir.folder("multi/sub");
    patchfile("sub/rb.vol", "in sub");
    // U+017F, long s: a name of its own on both systems, as Windows pairs no capital with
    // it; it neither reaches rbshell.vol nor is skipped for it.
    patchfile("rb\xc5\xbfhell.vol", "patched");
    std::vector<std::string> entries = {".\\rb.vol", "/rb.vol", ".//rb.vol", "rb.vol.", "rb.vol ."};
    const std::string notcritical = "sub\\.\\rb.vol\r\nrb\xc5\xbfhell.vol";
    std::string bytes;
    for (const auto& e : entries) bytes += e + "\r\n";
    list(bytes + notcritical + "\r\n");
    std::vector<std::string> expected;
    for (const auto& e : entries) expected.push_back(skiptext(e));
    for (Direction d : {Direction::on, Direction::off}) {
        shown.texts.clear();
        run(d);
        EXPECT_EQ(dir.read("multi/rb.vol"), "game");
        EXPECT_EQ(dir.read("multi/rbshell.vol"), "game");
        EXPECT_EQ(shown.texts, expected);
    }
    // Another folder's rb.vol is no game file: copied on, deleted off.
    EXPECT_FALSE(intarget("sub/rb.vol"));
}

TEST_F(SwitchTest, EntriesThatClimbOutTakeNoPart) {
    dir.file("outside.txt", "keep");
    dir.file("multi/mypatch/sub/x.dll", "new");
    dir.folder("multi/sub");
    list(
        "..\\outside.txt\r\n../outside.txt\r\nsub\\..\\..\\outside.txt\r\nsub/../../outside.txt\r\n"
        "..\\rb.vol\r\nsub\\x.dll\r\n");
    dir.file("multi/outside.txt", "target");
    for (Direction d : {Direction::on, Direction::off}) {
        run(d);
        EXPECT_EQ(dir.read("outside.txt"), "keep");
        EXPECT_EQ(dir.read("multi/outside.txt"), "target");
        EXPECT_TRUE(shown.texts.empty());
    }
    EXPECT_FALSE(intarget("sub/x.dll"));  // took part: copied on, deleted off
}

TEST_F(SwitchTest, EmptyOrBlankListSelectsListedModeWithNoEntries) {
    for (const char* bytes : {"", "\r\n\r\n  \r\n"}) {
        patchfile("a.dat");
        list(bytes);
        run(Direction::on);
        EXPECT_FALSE(intarget("a.dat"));
        EXPECT_TRUE(intarget("mypatch.act"));
        targetfile("a.dat");
        run(Direction::off);
        EXPECT_TRUE(intarget("a.dat"));
        EXPECT_FALSE(intarget("mypatch.act"));
        std::filesystem::remove(dir.path() / "multi/a.dat");
    }
}

TEST_F(SwitchTest, WholeFolderOffLeavesFoldersAndFilesOfASubfolderName) {
    dir.folder("multi/mypatch/maps");
    dir.folder("multi/mypatch/skins");
    targetfile("maps");
    dir.folder("multi/skins");
    auto report = run(Direction::off);
    EXPECT_TRUE(intarget("maps"));  // no copy of a folder
    EXPECT_TRUE(intarget("skins"));
    EXPECT_EQ(report.changed, (std::vector<std::string>{"maps"}));
}

TEST_F(SwitchTest, MissingPatchFolderIsNotTurnedOn) {
    dir.folder("multi");
    EXPECT_THROW(run(Direction::on), store::PatchFolderError);
    EXPECT_FALSE(intarget("mypatch.act"));
    // Nothing to turn off: no folder, no marker.
    try {
        run(Direction::off);
        ADD_FAILURE() << "no error";
    } catch (const store::PatchFolderError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No patch folder " + patch() + " and no marker mypatch.act: nothing to turn off");
    }
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(SwitchTest, UnreadableListTouchesNothing) {
    patchfile("a.dat");
    targetfile("a.dat", "old");
    list("a.dat\r\n");
    dir.file("multi/mypatch.act", "before");
    p.fail(Op::readfile, platform::error_access_denied);
    for (Direction d : {Direction::on, Direction::off}) {
        try {
            run(d);
            ADD_FAILURE() << "no error";
        } catch (const platform::FileOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + patch() + "\\patchfilelist.txt");
        }
        EXPECT_EQ(dir.read("multi/a.dat"), "old");
        EXPECT_EQ(dir.read("multi/mypatch.act"), "before");
    }
}

// All or nothing: a marker that cannot be written takes every copy back with it, and a
// journal that cannot be written stops the switch before its first name.
TEST_F(SwitchTest, AMarkerOrJournalWriteThatFailsLeavesTheFolderAsItWas) {
    struct Case {
        int code;
        std::string text;
    } cases[] = {
        {2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
        {5, "File access denied"}, {112, "I/O error 112"},
    };
    patchfile("a.dat", "new");
    patchfile("b.dat");
    targetfile("a.dat", "old");
    dir.stamp("multi/a.dat", 1000000000);
    for (const char* file : {".act", ".journal"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(c.code));
            p.fail(Op::writefile, c.code, 1, -1,
                   [file](const std::string& path) { return path.ends_with(file); });
            shown.texts.clear();
            try {
                run(Direction::on);
                ADD_FAILURE() << "no error";
            } catch (const platform::InOutError& e) {
                const std::string what = e.what();
                EXPECT_EQ(what.substr(0, c.text.size()), c.text);
            }
            p.heal(Op::writefile);
            EXPECT_EQ(snapshot(dir.path() / "multi"),
                      (std::map<std::string, std::string>{{"a.dat", "old"},
                                                          {"mypatch", "<folder>"},
                                                          {"mypatch/a.dat", "new"},
                                                          {"mypatch/b.dat", "new"}}));
            EXPECT_EQ(dir.stampof("multi/a.dat"), 1000000000);
            // The message names what could not be written.
            ASSERT_FALSE(shown.texts.empty());
            EXPECT_NE(shown.texts.back().find(std::string("mypatch") + file), std::string::npos)
                << shown.texts.back();
        }
    }
}

TEST_F(SwitchTest, FailedCopiesAreReportedOnceAfterAllNames) {
    patchfile("good.dat");
    p.fail(Op::copyfile, platform::error_access_denied, 1, -1,
           [](const std::string& s) { return s.find("bad") != std::string::npos; });
    // Twenty lines at most; exactly twenty have no "... and 0 more".
    for (int count : {20, 25}) {
        shown.texts.clear();
        for (int i = 0; i < count; ++i) patchfile("bad" + std::to_string(i) + ".dat");
        auto report = run(Direction::on);
        EXPECT_EQ(report.fails.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(intarget("good.dat"));
        EXPECT_TRUE(intarget("mypatch.act"));  // the marker behaviour stays
        ASSERT_EQ(shown.texts.size(), 1u);
        const std::string& text = shown.texts[0];
        EXPECT_EQ(text.rfind("Some files could not be copied:\n", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), count > 20 ? 21 : 20) << count;
        EXPECT_EQ(text.find("more"), count > 20 ? text.size() - 4 : std::string::npos) << text;
        if (count > 20) {
            EXPECT_NE(text.find("\n... and 5 more"), std::string::npos) << text;
        }
    }
}

TEST_F(SwitchTest, FailedDeletionsAreReportedButMissingNamesAreNot) {
    list("present.dat\r\nabsent.dat\r\n");
    patchfile("present.dat");
    run(Direction::on);
    shown.texts.clear();
    p.fail(Op::deletefile, 32, 1, 1);
    auto report = run(Direction::off);
    EXPECT_EQ(report.fails, (std::vector<std::string>{"present.dat"}));
    EXPECT_EQ(shown.texts,
              (std::vector<std::string>{"Some files could not be deleted:\npresent.dat (in use)"}));
}

TEST_F(SwitchTest, TurningOnManyFilesIsOnePassOverTheNames) {
    constexpr int n = 20000;
    dir.folder("multi/mypatch");
    // Appended, not "f" + ...: g++ 12 at -O3 warns falsely of the latter.
    for (int i = 0; i < n; ++i) patchfile(std::string("f").append(std::to_string(i)), "");
    auto report = run(Direction::on, false);
    EXPECT_TRUE(report.fails.empty());
    // The patch folder's listing, and two searches of the target for cut-off switches
    // (this version's journals, an older version's records).
    EXPECT_EQ(p.calls(Op::findfirst), 3);
    EXPECT_EQ(p.calls(Op::copyfile), n);
    EXPECT_LE(p.calls(Op::fileexists), 2);  // the list's and nothing per name
    EXPECT_EQ(p.closes(), 1);
    EXPECT_TRUE(intarget("f0"));
    EXPECT_TRUE(intarget("f19999"));
}

// Hidden and system targets are never replaced, and a hidden or system marker never
// rewritten: plan says so and the switch does so, on every system.
TEST_F(SwitchTest, HiddenAndSystemTargetsAndMarkersAreRefusedByPlanAndSwitch) {
    struct Case {
        const char* file;  // the target given the attribute
        std::uint32_t word;
        const char* reason;
    } cases[] = {
        {"a.dat", 2, "hidden"},
        {"a.dat", 4, "system file"},
        {"mypatch.act", 2, "hidden"},
        {"mypatch.act", 4, "system file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.reason);
        std::filesystem::remove_all(dir.path() / "multi");
        patchfile("a.dat", "new");
        targetfile(c.file, "old");
        if (!dir.attributes("multi/" + std::string(c.file), c.word))
            GTEST_SKIP() << "this file system keeps no attributes";
        const bool marker = std::string(c.file) == "mypatch.act";
        auto plan = store::makeplan(p, patch(), Direction::on, true);
        ASSERT_EQ(plan.rows.size(), 1u);
        EXPECT_EQ(store::words(plan.rows[0].entry.reason), marker ? "" : c.reason);
        EXPECT_EQ(store::words(plan.decision.markerreason), marker ? c.reason : "");
        EXPECT_TRUE(plan.wouldfail());
        shown.texts.clear();
        if (marker) {
            try {
                run(Direction::on);
                ADD_FAILURE() << "no error";
            } catch (const platform::InOutError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "File access denied (" + std::string(c.reason) + ")");
            }
            EXPECT_FALSE(intarget("a.dat"));  // refused before anything is touched
        } else {
            auto report = run(Direction::on);
            EXPECT_EQ(words(report.reasons), std::vector<std::string>{c.reason});
        }
        EXPECT_EQ(dir.read("multi/" + std::string(c.file)), "old");
    }
}

// Every change of a switch is made while the target folder is held, in both directions.
TEST_F(SwitchTest, EveryChangeIsMadeWhileTheFolderIsHeld) {
    patchfile("a.dat", "A");
    dir.folder("multi/sub");
    patchfile("sub/b.dat", "B");
    list("a.dat\r\nsub/b.dat\r\n");
    for (Direction d : {Direction::on, Direction::off}) {
        run(d);
        EXPECT_GT(p.calls(Op::copyfile) + p.calls(Op::deletefile), 0);
    }
    EXPECT_FALSE(intarget("a.dat") || intarget("sub/b.dat") || intarget("mypatch.act"));
    EXPECT_EQ(p.holds(), 2);
    EXPECT_EQ(p.heldfolders, (std::vector<std::string>(2, patch() + "\\..\\")));
    EXPECT_EQ(p.unheldchanges(), 0);
    // The subfolder written into is swept too, each time.
    EXPECT_EQ(p.swept, (std::vector<std::string>(2, patch() + "\\..\\sub/")));
}

// Stopped on purpose: before the commit everything goes back; a commit under way ends.
TEST_F(SwitchTest, AStopPutsBackBeforeTheCommitAndNotDuringIt) {
    struct Case {
        Direction direction;
        store::Phase phase;
        bool stopped;
    } cases[] = {
        {Direction::on, store::Phase::deciding, true},
        {Direction::on, store::Phase::preparing, true},
        {Direction::on, store::Phase::committing, false},
        {Direction::off, store::Phase::preparing, true},
        {Direction::off, store::Phase::committing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.direction)) + " " +
                     std::to_string(static_cast<int>(c.phase)));
        std::filesystem::remove_all(dir.path() / "multi");
        patchfile("a.dat", "new a");
        patchfile("b.dat", "new b");
        patchfile("c.dat", "new c");
        targetfile("b.dat", "old b");
        dir.stamp("multi/b.dat", 1000000000);
        if (c.direction == Direction::off) run(Direction::on);
        const auto before = snapshot(dir.path() / "multi");
        std::atomic<bool> stop{false};
        store::SwitchOptions options;
        options.stop = &stop;
        options.progress = [&](store::Phase phase, std::size_t done, std::size_t) {
            if (phase == c.phase && done == 1) stop = true;
        };
        auto report = store::switchpatch(p, patch(), c.direction, true, shown.sink(), options);
        EXPECT_EQ(report.stopped, c.stopped);
        const auto after = snapshot(dir.path() / "multi");
        if (c.stopped) {
            EXPECT_EQ(after, before);
            if (c.direction == Direction::on) EXPECT_EQ(dir.stampof("multi/b.dat"), 1000000000);
        } else {
            EXPECT_EQ(intarget("mypatch.act"), c.direction == Direction::on);
            EXPECT_EQ(intarget("a.dat"), c.direction == Direction::on);
        }
        EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
        EXPECT_FALSE(intarget(".mypatch.journal"));
    }
}

// A switch that ends half-way through putting its names in place (here by an error out of
// its progress, as a kill would end it) is put back by the next run, also where the patch
// names one new file twice in two spellings.
TEST_F(SwitchTest, ASwitchEndedDuringItsCommitIsPutBackByTheNextRun) {
    dir.file("multi/mypatch/A.txt", "1");
    dir.file("multi/mypatch/a.txt", "2");
    patchfile("b.dat", "new b");
    targetfile("b.dat", "old b");
    dir.stamp("multi/b.dat", 1000000000);
    list("A.txt\r\na.txt\r\nb.dat\r\n");
    const auto before = snapshot(dir.path() / "multi");
    store::SwitchOptions options;
    options.progress = [](store::Phase phase, std::size_t done, std::size_t total) {
        if (phase == store::Phase::committing && done == total) throw std::runtime_error("cut");
    };
    EXPECT_THROW(store::switchpatch(p, patch(), Direction::on, true, shown.sink(), options),
                 std::runtime_error);
    EXPECT_NE(snapshot(dir.path() / "multi"), before);
    const auto settled = store::settleheld(p, dir.str() + "multi/");
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_FALSE(settled[0].finished);
    EXPECT_EQ(snapshot(dir.path() / "multi"), before);
    EXPECT_EQ(dir.stampof("multi/b.dat"), 1000000000);
}

// Where the system holds fewer prepared copies at once than a patch has names, the
// switch prepares and places them in rounds: all of them end in place, what they replace
// is kept and given back, and one cut off in a later round is put back all the same.
TEST_F(SwitchTest, MoreNamesThanTheSystemHoldsAtOnceGoInRounds) {
    for (std::size_t room : {1u, 2u, 4u}) {
        SCOPED_TRACE(room);
        std::filesystem::remove_all(dir.path() / "multi");
        for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"})
            patchfile(name, std::string("new ") + name);
        targetfile("c.dat", "old c");
        dir.stamp("multi/c.dat", 1000000000);
        const auto before = snapshot(dir.path() / "multi");
        p.room = room;

        store::SwitchOptions options;
        options.progress = [](store::Phase phase, std::size_t done, std::size_t total) {
            if (phase == store::Phase::committing && done == total - 1)
                throw std::runtime_error("cut");
        };
        EXPECT_THROW(store::switchpatch(p, patch(), Direction::on, true, shown.sink(), options),
                     std::runtime_error);
        (void)store::settleheld(p, dir.str() + "multi/");
        EXPECT_EQ(snapshot(dir.path() / "multi"), before);

        auto report = run(Direction::on);
        EXPECT_TRUE(report.fails.empty());
        for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"})
            EXPECT_EQ(dir.read(std::string("multi/") + name), std::string("new ") + name);
        EXPECT_TRUE(temporaries(dir.path() / "multi").empty());
        report = run(Direction::off);
        EXPECT_TRUE(report.fails.empty());
        EXPECT_EQ(snapshot(dir.path() / "multi"), before);
        EXPECT_EQ(dir.stampof("multi/c.dat"), 1000000000);
        p.room = static_cast<std::size_t>(-1);
    }
}

// The marker's own fates: a move aside that the system refuses is a named failure; a
// rewrite that fails leaves the old marker byte for byte; an older version's record of
// this same patch is settled by switching it, not told about itself.
TEST_F(SwitchTest, TheMarkersFailuresAreToldAndLoseNothing) {
    patchfile("a.dat", "new");
    run(Direction::on);
    p.fail(Op::movefile, platform::error_sharing_violation, 1, -1,
           [](const std::string& path) { return path.ends_with("mypatch.act"); });
    auto report = run(Direction::off);
    p.heal(Op::movefile);
    EXPECT_EQ(report.fails, (std::vector<std::string>{"mypatch.act"}));
    EXPECT_EQ(words(report.reasons), (std::vector<std::string>{"in use"}));
    EXPECT_TRUE(intarget("mypatch.act"));

    targetfile("mypatch.act", "patch activated from path:old at time:2001-01-01--01-01-01\r\n");
    const std::string old = dir.read("multi/mypatch.act");
    p.fail(Op::writefile, platform::error_disk_full, 1, -1,
           [](const std::string& path) { return path.ends_with("mypatch.act"); });
    EXPECT_THROW(run(Direction::on), platform::InOutError);
    p.heal(Op::writefile);
    EXPECT_EQ(dir.read("multi/mypatch.act"), old);

    targetfile(".mypatch.turning-on", "turning on " + patch() + "\r\n");
    shown.texts.clear();
    report = run(Direction::on);
    EXPECT_TRUE(report.interrupted.empty());
    EXPECT_TRUE(shown.texts.empty()) << shown.texts.front();
    EXPECT_FALSE(intarget(".mypatch.turning-on"));
}

// Finishing a switch cut off after its marker's step makes whole what a power cut can
// leave (a name with the copy's time but not its bytes, a name never placed), and keeps
// what anyone else wrote since.
TEST_F(SwitchTest, FinishingMakesTheCopiesWholeAndKeepsOthersFiles) {
    for (const char* n : {"a.dat", "b.dat", "c.dat"}) {
        patchfile(n, std::string("patch's ") + n);
        dir.stamp("multi/mypatch/" + std::string(n), 1000000000);
    }
    targetfile("a.dat", "zeros!! a.dat");  // the same size and time: torn by the cut
    dir.stamp("multi/a.dat", 1000000000);
    targetfile("c.dat", "saved by the game");
    dir.stamp("multi/c.dat", 1000005000);
    targetfile("mypatch.act", "patch activated from path:x at time:2004-21-03--14-05-09\r\n");
    store::Journal j;
    j.patch = "mypatch";
    j.phase = store::JournalPhase::dropping;
    j.markernew = true;
    for (const char* n : {"a.dat", "b.dat", "c.dat"}) j.entries.push_back({n, "", ""});
    targetfile(".mypatch.journal", store::formatjournal(j));
    const auto settled = store::settleheld(p, dir.str() + "multi/");
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_TRUE(settled[0].finished);
    EXPECT_EQ(settled[0].changed, 2u);
    EXPECT_EQ(dir.read("multi/a.dat"), "patch's a.dat");
    EXPECT_EQ(dir.read("multi/b.dat"), "patch's b.dat");
    EXPECT_EQ(dir.read("multi/c.dat"), "saved by the game");
    EXPECT_FALSE(intarget(".mypatch.journal"));
}

}  // namespace
}  // namespace vantelo::testing
