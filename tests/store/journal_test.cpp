// The journal reads back as it was written, whatever bytes its names hold, and a text of
// any other shape (an older version's record, a journal cut short) reads as none.
#include <gtest/gtest.h>

#include <string>

#include "store/journal.h"

namespace vantelo::store {
namespace {

// The values are chosen for the tests below as well as for the round trip. The percent signs give
// the text a "%25" to damage, and the four entries make 3 the highest entry number a keep may
// name.
Journal sample() {
    Journal j;
    j.patch = "night sky%";
    j.direction = Direction::off;
    j.phase = JournalPhase::committing;
    j.markeraside = ".vantelo-aside-r-0m";
    // Tab, line break, backslash and percent would each upset a text made of lines and fields if
    // written raw. Unescaped, "break%41" would come back as "breakA". The byte E9 on its own is
    // not valid UTF-8, so names have to be carried as plain bytes.
    j.entries = {{"sky.cfg", ".vantelo-aside-r-0", ""},
                 {"sub\\tab\there.dat", "sub\\.vantelo-aside-r-1", ""},
                 {"line\r\nbreak%41.dat", "", "Line\r\nBreak%41.dat"},
                 {"caf\xE9", ".vantelo-aside-r-3", ""}};
    // The number in each keep is an index into the entries above. Entry 0 is named three times, so
    // several keeps may belong to one entry and must come back in their order.
    j.keeps = {{JournalKeep::keeps, 3, "", "other\tpatch", ""},
               {JournalKeep::keeps, 0, "", "", ""},
               {JournalKeep::givesback, 1, "sub\\.vantelo-kept-q-1", "", ""},
               {JournalKeep::passes, 0, ".vantelo-kept-q-0", "later", ".vantelo-kept-s-4"},
               {JournalKeep::passes, 0, "", "later", ".vantelo-kept-s-5"}};
    return j;
}

// Both sizes are compared before their loops, so indexing b stays in range. A field added to
// Journal must be added here too, or the round trip passes without checking it.
bool same(const Journal& a, const Journal& b) {
    if (a.patch != b.patch || a.direction != b.direction || a.phase != b.phase ||
        a.markeraside != b.markeraside || a.markernew != b.markernew ||
        a.entries.size() != b.entries.size())
        return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i)
        if (a.entries[i].name != b.entries[i].name || a.entries[i].aside != b.entries[i].aside ||
            a.entries[i].source != b.entries[i].source)
            return false;
    if (a.keeps.size() != b.keeps.size()) return false;
    for (std::size_t i = 0; i < a.keeps.size(); ++i)
        if (a.keeps[i].kind != b.keeps[i].kind || a.keeps[i].entry != b.keeps[i].entry ||
            a.keeps[i].file != b.keeps[i].file || a.keeps[i].patch != b.keeps[i].patch ||
            a.keeps[i].drops != b.keeps[i].drops)
            return false;
    return true;
}

TEST(JournalTest, ReadsBackWhatWasWrittenWhateverTheNames) {
    for (JournalPhase phase :
         {JournalPhase::preparing, JournalPhase::committing, JournalPhase::dropping}) {
        for (bool markernew : {false, true}) {
            Journal j = sample();
            j.phase = phase;
            j.markernew = markernew;
            // The new-marker journals are tried without an aside name for the marker, so a journal
            // holding both is not covered here.
            if (markernew) j.markeraside.clear();
            const std::string text = formatjournal(j);
            std::optional<Journal> back = parsejournal(text);
            // The assertion ends the test before an empty optional is dereferenced below.
            ASSERT_TRUE(back) << text;
            EXPECT_TRUE(same(*back, j)) << text;
        }
    }
}

TEST(JournalTest, AnyOtherShapeReadsAsNone) {
    const std::string whole = formatjournal(sample());
    // Each case spoils one thing in a text that otherwise parses. The last five bytes are "end"
    // and its CR LF. The jumps of 6 step over "keep 3", and the last case swaps the whole "back 1"
    // line for one whose file field is empty.
    const std::string cases[] = {
        "turning on C:\\games\\multi\\nightsky\r\n",  // an older version's record
        whole.substr(0, whole.size() - 5),            // cut short: no "end"
        whole.substr(0, whole.find("name ")),         // cut before its names
        whole + "more\r\n",                           // something after its end
        "",
        // A kept file's line for an entry the journal does not have, or before the names.
        whole.substr(0, whole.find("keep 3")) + "keep 4" + whole.substr(whole.find("keep 3") + 6),
        whole.substr(0, whole.find("name ")) + "keep 0\t\r\n" + whole.substr(whole.find("name ")),
        whole.substr(0, whole.find("back 1")) + "back 1\t\r\n" +
            whole.substr(whole.find("\r\n", whole.find("back 1")) + 2),
    };
    for (const std::string& text : cases) EXPECT_FALSE(parsejournal(text)) << text;
    std::string badescape = whole;
    // G is no hexadecimal digit, and the length stays the same, so the escape is the only thing
    // wrong.
    badescape.replace(badescape.find("%25"), 3, "%G5");
    EXPECT_FALSE(parsejournal(badescape));
}

TEST(JournalTest, AsideNamesLieInTheNamesFolderAndAreShort) {
    // The result keeps the folder up to the last separator of either kind, then adds the run and
    // the number. The name itself is left out, so 200 characters of it add nothing to the length.
    EXPECT_EQ(asidename("sky.cfg", "abc", 7), ".vantelo-aside-abc-7");
    EXPECT_EQ(asidename("sub\\deep/" + std::string(200, 'x'), "abc", 0),
              "sub\\deep/.vantelo-aside-abc-0");
    EXPECT_NE(freshrun(), freshrun());
}

}  // namespace
}  // namespace vantelo::store
