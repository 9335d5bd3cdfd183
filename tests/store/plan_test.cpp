// The plan against the switch: on a table of game folders, take the plan, run the switch,
// and check that the tree changed exactly as planned, name by name and nothing else.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "store/plan.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;
using store::Fate;
using store::MarkerFate;

// Every file under the folder by its path relative to it, with its bytes.
using Tree = std::map<std::string, std::string>;

// Folders get entries too, and the patch folder lies inside the walked tree, so an empty folder
// that comes or goes, or a patch file that the switch touches, shows when two snapshots are
// compared.
Tree snapshot(const TempDir& dir) {
    Tree t;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
        // generic_string gives forward slashes on each platform, so the keys match the "multi/..."
        // names that targetpath and the tests build by hand.
        std::string rel = std::filesystem::relative(e.path(), dir.path()).generic_string();
        t[rel] = e.is_directory() ? "<folder>" : dir.read(rel);
    }
    return t;
}

// The path relative to the game folder of an entry's target: its folder parts as written,
// its last part as the disk spells it where the file is there.
std::string targetpath(const store::PlanRow& r) {
    // List files may write either slash: "sub\x.dat" has to become "multi/sub/x.dat" to meet the
    // snapshot's key.
    std::string rel = r.entry.name;
    for (char& c : rel)
        if (c == '\\') c = '/';
    // Without the disk's spelling, a listed "TWO.TXT" that replaces "Two.txt" would be added to
    // the expected tree as a second key beside the old one, and the comparison would fail.
    if (!r.entry.realname.empty()) {
        std::size_t at = rel.find_last_of('/');
        // at + 1 keeps the slash, so "sub2/Y.DAT" with the real name "y.dat" gives "sub2/y.dat"; a
        // name with no slash is replaced whole.
        rel = (at == std::string::npos ? "" : rel.substr(0, at + 1)) + r.entry.realname;
    }
    return "multi/" + rel;
}

// One row of the table: a folder to build, how to switch, and the outcome the plan must give. The
// two members with defaults stand last so that most rows can leave them out.
struct Case {
    // This also becomes the end of the test's name, so it has to be unique and made only of
    // letters, digits and underscores, as GoogleTest demands.
    const char* label;
    // Since empty content stands for a folder, a row cannot describe an empty file.
    std::vector<std::pair<std::string, std::string>> files;  // "" content: a folder
    std::vector<std::string> readonly;                       // made read-only
    Direction direction;
    bool cautious;
    std::vector<Fate> fates;  // of the plan's rows, in order
    MarkerFate marker;
    // Relative to the temporary folder. Its last part also names the expected marker:
    // "multi/mypatch" gives "multi/mypatch.act".
    std::string patch = "multi/mypatch";
    // The injector makes the lookup of paths ending so answer "path not found", as for a
    // target whose folder is missing.
    std::string lookupfault = {};
};

// GoogleTest finds this by argument lookup and prints the label for a failing case instead of a
// dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

// GoogleTest builds a new fixture for each row, so injected faults, call counts, files and shown
// messages do not carry over from one case to the next.
class PlanTest : public ::testing::TestWithParam<Case> {
protected:
    TestPlatform p;
    TempDir dir;
    Shown shown;
};

// The plan is taken first and checked against the row; its rows are then applied to a snapshot in
// memory, and only after that does the switch run on the real folder. The two trees must be equal,
// so a change that the plan did not tell of fails the test just as a planned change that was not
// made.
TEST_P(PlanTest, TheSwitchChangesTheTreeExactlyAsPlanned) {
    const Case& c = GetParam();
    for (const auto& [path, content] : c.files) {
        if (content.empty())
            dir.folder(path);
        else
            dir.file(path, content);
    }
    // The write permission goes only after every file has its content, as the rows name files that
    // were written just above.
    for (const std::string& path : c.readonly) ::chmod((dir.str() + path).c_str(), 0444);
    const std::string patch = dir.str() + c.patch;
    // The fault is set before the plan is taken, so that the plan meets it too. The ending
    // "\..\a.dat" fits the target as reached through the patch folder, but not the patch's own
    // a.dat, which must still be found.
    if (!c.lookupfault.empty())
        p.fail(Op::filefacts, platform::error_path_not_found, 1, -1,
               [&](const std::string& path) { return path.ends_with(c.lookupfault); });

    store::Plan plan = store::makeplan(p, patch, c.direction, c.cautious);
    std::vector<Fate> fates;
    for (const auto& r : plan.rows) fates.push_back(r.entry.fate);
    // Whole vectors are compared, so the number of rows and their order count as well as each
    // fate.
    EXPECT_EQ(fates, c.fates);
    EXPECT_EQ(plan.decision.markerfate, c.marker);
    // This has to stand before the switch, which uses the same p and would raise the counts. The
    // expected tree below also starts from the folder as the plan left it, so a change made by the
    // plan would otherwise go into both sides unseen.
    EXPECT_EQ(p.calls(Op::copyfile) + p.calls(Op::deletefile) + p.calls(Op::writefile), 0)
        << "a plan changes nothing";

    // What the tree must look like afterwards, from the plan alone.
    Tree expected = snapshot(dir);
    std::set<std::string> failing;  // the failures the switch itself reports
    std::set<std::string> left;     // the names Turn OFF leaves and names
    // The switch picks the kept file's name, which the test cannot foretell, so only folder and
    // bytes are compared. A multiset still counts two kept files with equal bytes in one folder as
    // two.
    std::multiset<std::pair<std::string, std::string>> kept;  // folder and bytes of each
    // Turn OFF carries on when its marker cannot go and reports it among the failed names, by its
    // bare file name rather than its path. Turn ON throws instead, and is handled further down.
    if (c.direction == Direction::off && plan.decision.markerfate == MarkerFate::fails)
        failing.insert(std::string(platform::basename(plan.decision.marker)));
    // Rows are applied in the plan's order because two can touch one name: with A.txt then a.txt
    // listed, the first puts "1" at the target and the second replaces it with "2".
    for (const auto& r : plan.rows) {
        std::string target = targetpath(r);
        switch (r.entry.fate) {
        case Fate::new_:
        // Both fates end with the patch's bytes at the target. The kept bytes must be read from
        // the expected tree before the assignment below overwrites them, or the patch's bytes
        // would be recorded in place of the old ones.
        case Fate::replaces: {
            // What is replaced is kept beside its name, under a name of the run's own.
            if (r.keep && r.keep->kind == store::JournalKeep::keeps)
                kept.insert({target.substr(0, target.find_last_of('/') + 1), expected[target]});
            std::string bytes;
            // The path comes from the plan's own decision, so the test also pins down which patch
            // file is copied where two spellings exist. A failed read ends the case, as the
            // expected tree could not be completed.
            ASSERT_EQ(p.readfile(plan.decision.source(r.entry), bytes), 0);
            expected[target] = bytes;
            break;
        }
        // Only the file's entry goes. Its folder stays in the expected tree even when emptied, as
        // "multi/sub" does once sub\x.dat is deleted.
        case Fate::deletes: expected.erase(target); break;
        // The file stays as it is and is reported by its listed name. This covers a target that
        // differs from the patch's file, and also nosource.txt, for which the patch folder holds
        // no file to compare with.
        case Fate::changed: left.insert(r.entry.name); break;
        case Fate::fails: failing.insert(r.entry.name); break;
        // The other fates, such as critical, climbs, missing, folder and absent, leave the tree
        // alone, so they change nothing in what is expected.
        default: break;
        }
    }
    std::string marker = "multi/" + std::filesystem::path(c.patch).filename().string() + ".act";
    bool markerwritten = plan.decision.markerfate == MarkerFate::writes ||
                         plan.decision.markerfate == MarkerFate::rewrites;
    // The text is spelled out here so that a change of the marker's format fails the test. It
    // holds the marker's full path and a fixed time, so the comparison relies on the test
    // platform's clock giving that same moment on each run.
    if (markerwritten)
        expected[marker] = "patch activated from path:" + plan.decision.marker +
                           " at time:2004-21-03--14-05-09\r\n";
    if (plan.decision.markerfate == MarkerFate::deletes) expected.erase(marker);

    // Declared outside the branches because the checks at the end read it either way. When the
    // switch throws, the assignment never happens and its lists stay empty.
    store::SwitchReport report;
    // Off of a patch that is not on goes ahead once the user says yes, as planned.
    store::SwitchOptions yes;
    yes.confirm = [](const std::string&) { return true; };
    // A failing marker splits the directions: Turn ON must throw and leave the folder untouched,
    // while Turn OFF still handles the names and returns a report.
    if (plan.decision.markerfate == MarkerFate::fails && c.direction == Direction::on) {
        // This replaces all that the plan's rows put into the expected tree. The rows of the table
        // that come here plan only a new name, so nothing is expected among the kept files either.
        const Tree before = snapshot(dir);
        EXPECT_THROW(report =
                         store::switchpatch(p, patch, c.direction, c.cautious, shown.sink(), yes),
                     platform::InOutError);
        // A Turn ON that cannot end with its marker is not made at all.
        expected = before;
        // No report comes back from a switch that throws, so there are no failed names to compare.
        failing.clear();
    } else {
        report = store::switchpatch(p, patch, c.direction, c.cautious, shown.sink(), yes);
    }
    Tree after = snapshot(dir);
    std::multiset<std::pair<std::string, std::string>> keptafter;
    std::string record;
    // Takes the switch's own kept files and their record out of the tree before it is compared.
    // The map's order matters: within a folder ".vantelo-kept" sorts before the longer
    // ".vantelo-kept-..." names, so the record has been read by the time each of them is looked up
    // in it.
    for (auto it = after.begin(); it != after.end();) {
        const std::string name = std::string(platform::lastpart(it->first));
        if (name == ".vantelo-kept") {
            record = it->second;
        } else if (name.starts_with(".vantelo-kept-")) {
            // Cutting the last part off leaves the folder with its slash, such as "multi/", the
            // same form in which the kept files were foretold.
            keptafter.insert({it->first.substr(0, it->first.size() - name.size()), it->second});
            EXPECT_NE(record.find(name), std::string::npos) << name << " is not in the record";
        } else {
            // Any other name stays in the tree, so a stray temporary file would show as a
            // difference below.
            ++it;
            continue;
        }
        // erase returns the next entry, which is why this path does not advance the iterator
        // itself.
        it = after.erase(it);
    }
    EXPECT_EQ(after, expected);
    EXPECT_EQ(keptafter, kept);
    // The record and the kept files come together: a record without a kept file fails, and so does
    // a kept file without a record.
    EXPECT_EQ(record.empty(), kept.empty());
    // Sets are compared, so the order in which the switch reports the names does not matter.
    EXPECT_EQ(std::set<std::string>(report.fails.begin(), report.fails.end()), failing);
    EXPECT_EQ(std::set<std::string>(report.changed.begin(), report.changed.end()), left);
    // Skipped critical files appear in neither of the report's two lists checked above, only as
    // messages, so these are counted, each match adding one. For listed_on_every_outcome the count
    // is 2, for RB.VOL and lowres.vol.
    std::size_t skipped = 0;
    for (const auto& t : shown.texts) skipped += t.starts_with("Not processing file: ");
    EXPECT_EQ(skipped, static_cast<std::size_t>(plan.count(Fate::critical)));
}

using F = Fate;
using M = MarkerFate;
const Direction on = Direction::on, off = Direction::off;

// A row is in listed mode when its files include multi/mypatch/patchfilelist.txt, and in
// whole-folder mode otherwise. Listed rows give one fate for each line of that list, in the list's
// order, so a line added there needs a fate at the same place.
std::vector<Case> fixtures() {
    // In listed_on_every_outcome, sub\x.dat fails because multi has no folder sub, while
    // sub2/y.dat is new because multi/sub2 exists. RB.VOL and lowres.vol are critical though
    // neither is in the target folder, and RB.VOL is not even in the patch; without caution
    // lowres.vol is simply new.
    std::vector<Case> cases = {
        // Whole-folder mode meets the entries in the file system's order: one entry each,
        // or entries of one outcome, keep the rows' order certain.
        Case{"wholefolder_on_new_marker_new",
             {{"multi/mypatch/a.dat", "A"}},
             {},
             on,
             true,
             {F::new_},
             M::writes},
        Case{"wholefolder_on_other_case_replaced_marker_rewritten",
             {{"multi/mypatch/b.dat", "B"}, {"multi/B.DAT", "old"}, {"multi/mypatch.act", "x"}},
             {},
             on,
             true,
             {F::replaces},
             M::rewrites},
        Case{"wholefolder_on_critical_skipped",
             {{"multi/mypatch/rb.vol", "R"}, {"multi/rb.vol", "game"}},
             {},
             on,
             true,
             {F::critical},
             M::writes},
        Case{"wholefolder_on_not_cautious_replaces_critical",
             {{"multi/mypatch/rb.vol", "R"}, {"multi/rb.vol", "game"}},
             {},
             on,
             false,
             {F::replaces},
             M::writes},
        Case{"wholefolder_on_subfolder_passed",
             {{"multi/mypatch/sub", ""}, {"multi/mypatch/sub/x", "x"}},
             {},
             on,
             true,
             {F::folder},
             M::writes},
        Case{"wholefolder_on_readonly_target_fails",
             {{"multi/mypatch/ro.dat", "new"}, {"multi/ro.dat", "old"}},
             {"multi/ro.dat"},
             on,
             true,
             {F::fails},
             M::writes},
        Case{"wholefolder_on_target_a_folder_fails",
             {{"multi/mypatch/folder.x", "new"}, {"multi/folder.x", ""}},
             {},
             on,
             true,
             {F::fails},
             M::writes},
        Case{"wholefolder_on_injected_lookup_fault_fails",
             {{"multi/mypatch/a.dat", "A"}, {"multi/a.dat", "old"}},
             {},
             on,
             true,
             {F::fails},
             M::writes,
             "multi/mypatch",
             "\\..\\a.dat"},
        Case{"wholefolder_on_marker_a_folder_fails",
             {{"multi/mypatch/a.dat", "A"}, {"multi/mypatch.act", ""}},
             {},
             on,
             true,
             {F::new_},
             M::fails},
#ifndef _WIN32
        // Two patch files that the target folder takes for one name (a patch folder on a
        // file system that tells case, where both can be): the second replaces what the
        // first copied, and the name goes once.
        Case{"listed_on_one_name_in_two_cases_replaced_by_the_second",
             {{"multi/mypatch/A.txt", "1"},
              {"multi/mypatch/a.txt", "2"},
              {"multi/mypatch/patchfilelist.txt", "A.txt\r\na.txt\r\n"}},
             {},
             on,
             true,
             {F::new_, F::replaces},
             M::writes},
        Case{"listed_off_one_name_in_two_cases_goes_once",
             {{"multi/mypatch/A.txt", "1"},
              {"multi/mypatch/a.txt", "2"},
              {"multi/mypatch/patchfilelist.txt", "A.txt\r\na.txt\r\n"},
              {"multi/A.txt", "2"},
              {"multi/mypatch.act", "m"}},
             {},
             off,
             true,
             {F::absent, F::deletes},
             M::deletes},
        Case{"listed_off_one_name_in_two_cases_first_copy_goes",
             {{"multi/mypatch/A.txt", "1"},
              {"multi/mypatch/a.txt", "2"},
              {"multi/mypatch/patchfilelist.txt", "A.txt\r\na.txt\r\n"},
              {"multi/A.txt", "1"},
              {"multi/mypatch.act", "m"}},
             {},
             off,
             true,
             {F::deletes, F::absent},
             M::deletes},
        // Once a spelling is passed over, a third is still met against the first.
        Case{"listed_off_one_name_in_three_cases_goes_once",
             {{"multi/mypatch/A.txt", "1"},
              {"multi/mypatch/a.txt", "2"},
              {"multi/mypatch/a.TXT", "1"},
              {"multi/mypatch/patchfilelist.txt", "A.txt\r\na.txt\r\na.TXT\r\n"},
              {"multi/A.txt", "1"},
              {"multi/mypatch.act", "m"}},
             {},
             off,
             true,
             {F::deletes, F::absent, F::absent},
             M::deletes},
#endif
        Case{"wholefolder_off_deletes_and_marker",
             {{"multi/mypatch/a.dat", "A"}, {"multi/A.dat", "A"}, {"multi/mypatch.act", "m"}},
             {},
             off,
             true,
             {F::deletes},
             M::deletes},
        // A file in the marker's place that is no marker's one line (a game file of that
        // name) stays and is named; the names go as planned.
        Case{"wholefolder_off_marker_of_many_lines_stays",
             {{"multi/mypatch/a.dat", "A"},
              {"multi/a.dat", "A"},
              {"multi/mypatch.act", "[intro]\r\nframes=40\r\n"}},
             {},
             off,
             true,
             {F::deletes},
             M::fails},
        Case{"wholefolder_off_marker_of_binary_stays",
             {{"multi/mypatch/a.dat", "A"},
              {"multi/mypatch.act", std::string("ACT\0\x01\n\x02\r\x03", 9)}},
             {},
             off,
             true,
             {F::absent},
             M::fails},
        Case{"wholefolder_off_absent_no_marker",
             {{"multi/mypatch/a.dat", "A"}},
             {},
             off,
             true,
             {F::absent},
             M::absent},
        Case{"wholefolder_off_cautious_keeps_critical",
             {{"multi/mypatch/rb.vol", "R"}, {"multi/rb.vol", "game"}},
             {},
             off,
             true,
             {F::critical},
             M::absent},
        Case{"wholefolder_off_not_cautious_deletes_critical",
             {{"multi/mypatch/rb.vol", "R"}, {"multi/rb.vol", "R"}},
             {},
             off,
             false,
             {F::deletes},
             M::absent},
        Case{"wholefolder_off_changed_since_left_in_place",
             {{"multi/mypatch/a.dat", "A"}, {"multi/a.dat", "edited"}, {"multi/mypatch.act", "m"}},
             {},
             off,
             false,
             {F::changed},
             M::deletes},
        Case{"wholefolder_off_readonly_target_fails",
             {{"multi/mypatch/ro.dat", "R"}, {"multi/ro.dat", "R"}},
             {"multi/ro.dat"},
             off,
             true,
             {F::fails},
             M::absent},
        Case{"listed_on_every_outcome",
             {{"multi/mypatch/patchfilelist.txt",
               "one.txt\r\nRB.VOL\r\nsub\\x.dat\r\n..\\keep.txt\r\nmissing.txt\r\n"
               "lowres.vol\r\nsub2/y.dat\r\nTWO.TXT\r\nsub2\r\nro.txt\r\n"},
              {"multi/mypatch/one.txt", "1"},
              {"multi/mypatch/sub/x.dat", "x"},
              {"multi/mypatch/lowres.vol", "L"},
              {"multi/mypatch/sub2/y.dat", "y"},
              {"multi/sub2", ""},
              {"multi/mypatch/two.txt", "2"},
              {"multi/Two.txt", "old 2"},
              {"multi/keep.txt", "keep"},
              {"multi/mypatch/ro.txt", "r"},
              {"multi/ro.txt", "old r"}},
             {"multi/ro.txt"},
             on,
             true,
             {F::new_, F::critical, F::fails, F::climbs, F::missing, F::critical, F::new_,
              F::replaces, F::folder, F::fails},
             M::writes},
        Case{"listed_on_not_cautious",
             {{"multi/mypatch/patchfilelist.txt", "rb.vol\r\nlowres.vol\r\n"},
              {"multi/mypatch/rb.vol", "R"},
              {"multi/mypatch/lowres.vol", "L"},
              {"multi/rb.vol", "g"}},
             {},
             on,
             false,
             {F::replaces, F::new_},
             M::writes},
        Case{"listed_off_every_outcome",
             {{"multi/mypatch/patchfilelist.txt",
               "one.txt\r\nabsent.txt\r\nRB.VOL\r\nro.txt\r\n..\\keep.txt\r\nsub\\x.dat\r\n"
               "nosource.txt\r\n"},
              {"multi/mypatch/one.txt", "1"},
              {"multi/mypatch/ro.txt", "r"},
              {"multi/mypatch/sub/x.dat", "x"},
              {"multi/nosource.txt", "n"},
              {"multi/one.txt", "1"},
              {"multi/rb.vol", "g"},
              {"multi/ro.txt", "r"},
              {"multi/keep.txt", "k"},
              {"multi/sub/x.dat", "x"},
              {"multi/mypatch.act", "m"}},
             {"multi/ro.txt"},
             off,
             true,
             {F::deletes, F::absent, F::critical, F::fails, F::climbs, F::deletes, F::changed},
             M::deletes},
        Case{"listed_off_not_cautious_and_readonly_marker",
             {{"multi/mypatch/patchfilelist.txt", "rb.vol\r\n"},
              {"multi/mypatch/rb.vol", "g"},
              {"multi/rb.vol", "g"},
              {"multi/mypatch.act", "m"}},
             {"multi/mypatch.act"},
             off,
             false,
             {F::deletes},
             M::fails}};
#ifndef _WIN32
    // A name beginning with "." reads as hidden here, and a hidden target is never replaced.
    cases.push_back(Case{"listed_on_hidden_target_fails",
                         {{"multi/mypatch/patchfilelist.txt", ".hid\r\n"},
                          {"multi/mypatch/.hid", "h"},
                          {"multi/.hid", "old h"}},
                         {},
                         on,
                         true,
                         {F::fails},
                         M::writes});
    // Wine run as root writes a file over a read-only one, which Windows refuses; the POSIX
    // backend refuses it whoever runs it.
    cases.push_back(Case{"wholefolder_on_readonly_marker_fails",
                         {{"multi/mypatch/a.dat", "A"}, {"multi/mypatch.act", "old"}},
                         {"multi/mypatch.act"},
                         on,
                         true,
                         {F::new_},
                         M::fails});
#endif
    // Each case builds its own folder, so rows can be added, moved or left out on a platform
    // without affecting the others.
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PlanTest, ::testing::ValuesIn(fixtures()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

TEST(PlanNeighboursTest, OtherActivePatchesHoldingAName) {
    TestPlatform p;
    TempDir dir;
    dir.file("multi/mypatch/sky.cfg", "mine");
    dir.file("multi/mypatch/own.dat", "own");
    dir.file("multi/night/SKY.CFG", "night");
    dir.file("multi/night.act", "m");
    dir.file("multi/idle/sky.cfg", "idle");  // not active: not named
    // The target holds night's bytes rather than mypatch's, and the neighbour must be named in
    // both directions all the same.
    dir.file("multi/sky.cfg", "night");
    dir.file("multi/mypatch.act", "m");  // the patch itself is not its own neighbour
    const std::string patch = dir.str() + "multi/mypatch";
    for (Direction d : {Direction::on, Direction::off}) {
        store::Plan plan = store::makeplan(p, patch, d, true);
        ASSERT_EQ(plan.rows.size(), 2u);
        // Without a list the rows come in the file system's order, so each is told apart by its
        // name, not by its position.
        for (const auto& r : plan.rows) {
            SCOPED_TRACE(r.entry.name);
            if (r.entry.name == "sky.cfg")
                EXPECT_EQ(r.alsoactive, std::vector<std::string>{"night"});
            else
                EXPECT_TRUE(r.alsoactive.empty());
        }
    }
}

// A volume that takes no writes: plan and the switch name it alike, for each name and the
// marker, in both directions.
TEST(PlanReadOnlyVolumeTest, PlanAndSwitchNameTheReadOnlyFileSystem) {
    TestPlatform p;
    TempDir dir;
    dir.file("multi/mypatch/a.dat", "A");
    dir.file("multi/mypatch/b.dat", "B");
    // Gives Turn OFF one name to delete, with the patch's own bytes; a.dat is left out of the
    // target, so Turn OFF has nothing to do for it.
    dir.file("multi/b.dat", "B");
    dir.file("multi/mypatch/patchfilelist.txt", "a.dat\r\nb.dat\r\n");
    const std::string patch = dir.str() + "multi/mypatch";
    const Tree before = snapshot(dir);
    // Only the platform's answer changes. The disk itself still takes writes, so a switch that
    // ignored the answer would be caught by the last snapshot.
    p.readonly = [](const std::string&) { return true; };
    for (Direction d : {Direction::on, Direction::off}) {
        SCOPED_TRACE(d == Direction::on ? "on" : "off");
        store::Plan plan = store::makeplan(p, patch, d, true);
        EXPECT_TRUE(plan.wouldfail());
        std::vector<std::string> reasons;
        for (const auto& r : plan.rows) reasons.push_back(store::words(r.entry.reason));
        std::sort(reasons.begin(), reasons.end());
        // Sorting puts the empty reason first. Turn ON would write both names, so both carry the
        // reason; Turn OFF has only b.dat to delete, and a.dat, being absent, has none.
        EXPECT_EQ(reasons,
                  (d == Direction::on
                       ? std::vector<std::string>{"read-only file system", "read-only file system"}
                       : std::vector<std::string>{"", "read-only file system"}));
        // Checked for Turn ON alone, which has a marker to write; the folder holds no mypatch.act
        // for Turn OFF to delete.
        if (d == Direction::on) {
            EXPECT_EQ(plan.decision.markerfate, MarkerFate::fails);
            EXPECT_EQ(store::words(plan.decision.markerreason), "read-only file system");
        }
        Shown shown;
        store::SwitchOptions yes;
        yes.confirm = [](const std::string&) { return true; };
        // One body serves both directions: returning is right only for Turn OFF and throwing only
        // for Turn ON, and each path checks the direction so that the wrong ending fails. The
        // exception is caught by hand because its text is checked too.
        try {
            auto report = store::switchpatch(p, patch, d, true, shown.sink(), yes);
            EXPECT_EQ(d, Direction::off) << "no error";
            EXPECT_EQ(words(report.reasons), std::vector<std::string>{"read-only file system"});
        } catch (const platform::InOutError& e) {
            EXPECT_EQ(d, Direction::on);
            EXPECT_EQ(std::string(e.what()), "File access denied (read-only file system)");
            // Exactly one message is expected, naming both files in the list's order and then the
            // marker.
            EXPECT_EQ(shown.texts, (std::vector<std::string>{
                                       "Some files could not be copied:\na.dat (read-only file "
                                       "system)\nb.dat (read-only file system)\nmypatch.act "
                                       "(read-only file system)"}));
        }
    }
    // Nothing was tried: the disk would have taken it, the fault being only injected.
    EXPECT_EQ(snapshot(dir), before);
}

// The plan gives its refusal as a value with no rows, where the switch throws; both must happen
// for each folder.
TEST(PlanRefusalTest, AFolderTheSwitchRefusesIsRefusedAlike) {
    TestPlatform p;
    TempDir dir;
    dir.folder("multi");
    // Both elements must be std::string for the braced list to have one type, hence the explicit
    // conversion of ".".
    for (const std::string& folder : {dir.str() + "multi/nothere", std::string(".")}) {
        SCOPED_TRACE(folder);
        store::Plan plan = store::makeplan(p, folder, Direction::on, true);
        EXPECT_FALSE(plan.decision.refusal.empty());
        EXPECT_TRUE(plan.rows.empty());
        Shown shown;
        EXPECT_THROW(store::switchpatch(p, folder, Direction::on, true, shown.sink()),
                     platform::Error);
    }
    // After both refusals only the empty folder made at the start may be there: no marker, and no
    // folder made for the missing patch.
    EXPECT_EQ(snapshot(dir), (Tree{{"multi", "<folder>"}}));
}

}  // namespace
}  // namespace vantelo::testing
