// What Turn ON replaces is kept and given back by Turn OFF: over one game folder, every
// order of two and of three patches turned on and off ends each step with the file the
// last patch still on put there, or the game's own, bytes and time, once none is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/paths.h"
#include "store/kept.h"
#include "store/status.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::Direction;

// The names every patch writes: two the game has (one in a subfolder), one it lacks,
// spelled beyond any code page.
const char* const names[] = {"sky.cfg", "sub/deep.dat", "\xe5\xa4\xa9-\xc3\xa9toile.dat"};
const char* const gamehas[] = {"sky.cfg", "sub/deep.dat"};

// One switch: the patch's letter, upper case for on, lower for off.
using Steps = std::string;

class KeepTest : public ::testing::Test, public GameFolder {
protected:
    void SetUp() override {
        std::int64_t t = 1000000000;
        dir.folder("multi/sub");
        for (const char* n : gamehas) {
            targetfile(n, std::string("the game's ") + n);
            dir.stamp("multi/" + std::string(n), t += 100);
        }
        // Of other lengths, so that no patch's copy can pass for another's.
        std::string list = "\xef\xbb\xbf";
        for (const char* n : names) list += std::string(n) + "\r\n";
        for (char patch : std::string("ABC")) {
            dir.folder(folder(patch) + "/sub");
            for (const char* n : names)
                dir.file(folder(patch) + "/" + n,
                         std::string(1 + (patch - 'A'), patch) + " " + std::string(n));
            dir.file(folder(patch) + "/patchfilelist.txt", list);
        }
    }
    static std::string folder(char patch) { return std::string("multi/") + patch; }

    store::SwitchReport step(char s) {
        const bool on = s >= 'A' && s <= 'Z';
        const char patch = static_cast<char>(on ? s : s - 'a' + 'A');
        return run(on ? Direction::on : Direction::off, true, dir.str() + folder(patch));
    }

    // Every file of the target folder but the patches' own and the program's records:
    // bytes and time.
    std::map<std::string, std::string> state() const {
        std::map<std::string, std::string> out;
        const auto root = dir.path() / "multi";
        for (auto it = std::filesystem::recursive_directory_iterator(root);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            const std::string rel = std::filesystem::relative(it->path(), root).generic_string();
            if (rel.size() == 1 || rel[1] == '/' || it->is_directory()) continue;
            out[rel] = dir.read("multi/" + rel) + "@" + std::to_string(dir.stampof("multi/" + rel));
        }
        return out;
    }
};

// Every way to turn each of `patches` on once and then off once.
std::vector<Steps> orders(const std::string& patches) {
    std::vector<Steps> out;
    std::string events;
    for (char p : patches) events += {p, static_cast<char>(p - 'A' + 'a')};
    std::sort(events.begin(), events.end());
    do {
        bool fine = true;
        for (char p : patches)
            fine = fine && events.find(p) < events.find(static_cast<char>(p - 'A' + 'a'));
        if (fine) out.push_back(events);
    } while (std::next_permutation(events.begin(), events.end()));
    return out;
}

TEST_F(KeepTest, EveryOrderEndsWithTheLastPatchStillOnOrTheGamesOwn) {
    const auto start = state();
    std::vector<Steps> all = orders("AB");
    for (const Steps& s : orders("ABC")) all.push_back(s);
    for (const Steps& steps : all) {
        SCOPED_TRACE(steps);
        std::string on;  // the patches on, in the order they were turned on
        for (char s : steps) {
            SCOPED_TRACE(std::string(1, s));
            const store::SwitchReport report = step(s);
            EXPECT_TRUE(report.fails.empty()) << report.fails.front();
            if (s >= 'A' && s <= 'Z')
                on += s;
            else
                on.erase(on.find(static_cast<char>(s - 'a' + 'A')), 1);
            for (const char* n : names) {
                const std::string name = "multi/" + std::string(n);
                if (!on.empty()) {
                    EXPECT_EQ(dir.read(name), dir.read(folder(on.back()) + "/" + n)) << n;
                } else if (std::find(std::begin(gamehas), std::end(gamehas), std::string_view(n)) !=
                           std::end(gamehas)) {
                    EXPECT_EQ(dir.read(name), "the game's " + std::string(n));
                } else {
                    EXPECT_FALSE(dir.exists(name)) << n;
                }
            }
        }
        // All off: the game folder as it was, bytes and times, and nothing of ours left.
        EXPECT_EQ(state(), start);
        EXPECT_FALSE(intarget(".vantelo-kept"));
    }
}

TEST_F(KeepTest, StatusCountsWhatEachActivePatchKeeps) {
    step('A');
    step('B');
    const auto status = store::patchstatus(p, dir.str() + "multi/", true);
    ASSERT_EQ(status.size(), 2u);
    // A kept the game's two files; B kept A's three copies.
    std::map<std::string, std::pair<std::size_t, std::uint64_t>> kept;
    for (const auto& s : status) kept[s.patch.name] = {s.keptfiles, s.keptbytes};
    std::uint64_t game = 0, ofa = 0;
    for (const char* n : gamehas) game += std::string("the game's ").size() + std::strlen(n);
    for (const char* n : names) ofa += 2 + std::strlen(n);
    EXPECT_EQ(kept["A"], std::make_pair(std::size_t{2}, game));
    EXPECT_EQ(kept["B"], std::make_pair(std::size_t{3}, ofa));
}

// A name the player wrote over while the patch was on keeps the player's file; the file
// Turn ON replaced is not lost: the message and status say where it is.
TEST_F(KeepTest, AnEditedNameStaysAndItsKeptFileIsTold) {
    step('A');
    dir.file("multi/sky.cfg", "the player's sky");
    shown.texts.clear();
    const store::SwitchReport report = step('a');
    EXPECT_EQ(dir.read("multi/sky.cfg"), "the player's sky");
    EXPECT_EQ(dir.read("multi/sub/deep.dat"), "the game's sub/deep.dat");
    EXPECT_EQ(report.changed, (std::vector<std::string>{"sky.cfg"}));
    const auto left = store::leftfiles(p, dir.str() + "multi/");
    ASSERT_TRUE(left && left->size() == 1u);
    EXPECT_EQ((*left)[0].name, "sky.cfg");
    EXPECT_EQ((*left)[0].keeper, "A");
    EXPECT_EQ(dir.read("multi/" + (*left)[0].file), "the game's sky.cfg");
    ASSERT_EQ(shown.texts.size(), 2u);
    EXPECT_EQ(shown.texts[1],
              "1 kept file given back: sub/deep.dat\nKept when the patch was turned on and not "
              "given back, as its name holds another file or the patch no longer has it; each "
              "stays beside its name:\nsky.cfg (kept as " +
                  (*left)[0].file + ")");
    // Taken away by the player, it is no longer told.
    std::filesystem::remove(dir.path() / "multi" / (*left)[0].file);
    EXPECT_TRUE(store::leftfiles(p, dir.str() + "multi/")->empty());
}

// Kept files are hidden, on Windows by their attribute; what comes back is not.
TEST_F(KeepTest, KeptFilesAreHiddenAndWhatComesBackIsNot) {
    auto hidden = [this](const std::string& name) {
        platform::FileFacts facts;
        EXPECT_TRUE(p.filefacts(dir.str() + "multi/" + name, facts).ok()) << name;
        return (facts.attributes & platform::attr_hidden) != 0;
    };
    step('A');
    const auto record = store::readkept(p, dir.str() + "multi/");
    ASSERT_TRUE(record && record->files.size() == 2u);
    for (const store::KeptFile& k : record->files) EXPECT_TRUE(hidden(k.file)) << k.file;
    dir.file("multi/sky.cfg", "the player's sky");
    step('a');
    EXPECT_FALSE(hidden("sub/deep.dat"));
    // The left file is shown again on Windows; Wine, the judge here, calls every name with
    // a leading dot hidden, so that only the given-back name tells.
}

// Turning on a patch that is on already keeps the game's file, not the patch's own copy.
TEST_F(KeepTest, TurningOnAgainKeepsTheFirstReplacedFile) {
    const auto start = state();
    step('A');
    shown.texts.clear();
    step('A');
    EXPECT_TRUE(shown.texts.empty());
    step('a');
    EXPECT_EQ(state(), start);
}

// Another active patch's copy replaced is told, as it comes back only with this one off.
TEST_F(KeepTest, ReplacingAnotherActivePatchsCopiesIsTold) {
    step('A');
    shown.texts.clear();
    step('B');
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0],
              "sky.cfg, sub/deep.dat, \xe5\xa4\xa9-\xc3\xa9toile.dat of active A replaced; they "
              "come back when this patch is turned off");
}

// Cautious mode neither replaces nor keeps a critical name; a patch never turned on keeps
// nothing and its Turn OFF deletes as ever.
TEST_F(KeepTest, CriticalNamesAndPatchesNeverOnKeepNothing) {
    targetfile("rb.vol", "the game's volume");
    dir.file("multi/A/rb.vol", "A's volume");
    step('A');
    EXPECT_EQ(dir.read("multi/rb.vol"), "the game's volume");
    step('a');
    EXPECT_EQ(dir.read("multi/rb.vol"), "the game's volume");
    // B's copies made by hand, B never on: off asks, then deletes them.
    for (const char* n : names)
        dir.file("multi/" + std::string(n), dir.read(folder('B') + "/" + n));
    step('b');
    for (const char* n : names) EXPECT_FALSE(intarget(n)) << n;
    EXPECT_FALSE(intarget(".vantelo-kept"));
}

// A Turn OFF of 20,000 names gives back in one line that a box can still show.
TEST(KeptRecordTest, ManyNamesGivenBackAreCountedNotAllListed) {
    std::vector<std::string> names;
    for (int i = 0; i < 25; ++i) names.push_back("n" + std::to_string(i));
    std::string expected = "25 kept files given back: n0";
    for (int i = 1; i < 20; ++i) expected += ", n" + std::to_string(i);
    EXPECT_EQ(store::keptnewstext(names, {}), expected + ", and 5 more");
}

TEST(KeptRecordTest, ReadsBackWhatWasWrittenAndNothingOfAnotherShape) {
    store::KeptRecord r;
    r.files = {{"sub\\tab\there.dat", "sub\\.vantelo-kept-q-0", "night%sky", "", false},
               {"caf\xE9", ".vantelo-kept-q-1", "B", "A", true}};
    const std::string text = store::formatkept(r);
    const auto back = store::parsekept(text);
    ASSERT_TRUE(back && back->files.size() == 2u) << text;
    for (std::size_t i = 0; i < 2; ++i) {
        const store::KeptFile &a = r.files[i], &b = back->files[i];
        EXPECT_TRUE(a.name == b.name && a.file == b.file && a.keeper == b.keeper &&
                    a.owner == b.owner && a.left == b.left)
            << i;
    }
    const std::string cases[] = {
        text.substr(0, text.size() - 5),  // cut short
        text + "more\r\n",                // after its end
        "kept a\tb\tc\t\r\nend\r\n",      // no first line
        text.substr(0, text.find("left")) + "lost" + text.substr(text.find("left") + 4),
        text.substr(0, text.find("\tnight")) + "\t" +
            text.substr(text.find("\tA")),  // a field short
    };
    for (const std::string& bad : cases) EXPECT_FALSE(store::parsekept(bad)) << bad;
    EXPECT_EQ(store::keptname("sub\\" + std::string(300, 'x'), "q", 2), "sub\\.vantelo-kept-q-2");
}

}  // namespace
}  // namespace vantelo::testing
