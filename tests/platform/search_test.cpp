// Attribute words, masks, the excluded bits, the end of a search, and the existence tests.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

using S = std::set<std::string>;

// Each row pairs a case name with a body that gets a temporary folder and a backend. The numbers
// expected are sums of attribute bits: 1 read-only, 2 hidden, 4 system, 16 folder, 32 archive.
const PlatformCase cases[] = {
    {"AttributeWords",
     [](const TempDir& d, Platform& fs) {
         d.file("plain.txt");
         d.file("locked.txt");
         makereadonly(d, "locked.txt");
         d.folder("sub");
         // An ordinary file has the archive bit alone. Taking away write access adds 1, so 32 + 1
         // = 33, and a folder is 16 without the archive bit.
         EXPECT_EQ(wordof(fs, d.str() + "plain.txt"), 32u);
         EXPECT_EQ(wordof(fs, d.str() + "locked.txt"), 33u);
         EXPECT_EQ(wordof(fs, d.str() + "sub"), 16u);
     }},
#ifndef _WIN32
    {"PosixAttributeWords",
     [](const TempDir& d, Platform& fs) {
         const std::string t = d.str();
         d.file("f.txt");
         d.file(".hidden");
         d.folder(".hiddendir");
         d.folder("lockeddir");
         // No write bit is left on this folder, yet its word stays 16 and not 17: the mode makes
         // only files read-only.
         setmode(t + "lockeddir", 0555);
         d.file("ownerwrite.txt");
         setmode(t + "ownerwrite.txt", 0600);
         d.file("groupwrite.txt");
         // The owner and others may only read here, but the group may write, and that is enough to
         // keep the word at 32. With 0444 nobody may write, and the word becomes 33.
         setmode(t + "groupwrite.txt", 0464);
         d.file("nowrite.txt");
         setmode(t + "nowrite.txt", 0444);
         d.folder("sub");
         // A link adds 1024 to the word of what it leads to: 1024 + 32 = 1056 for a file, 1024 +
         // 16 = 1040 for a folder. A link that leads nowhere, or to itself as "loop" does, counts
         // as a file.
         makesymlink("f.txt", t + "tofile");
         makesymlink("sub", t + "tofolder");
         makesymlink("nowhere", t + "dangling");
         makesymlink("loop", t + "loop");
         // Pipes and sockets are told apart from ordinary files by the system bit: 32 + 4 = 36.
         makefifo(t + "fifo");
         makesocket(t + "sock");
         struct {
             const char* name;
             std::uint32_t word;
         } rows[] = {
             {".hidden", 34},        {".hiddendir", 18},  {"lockeddir", 16}, {"ownerwrite.txt", 32},
             {"groupwrite.txt", 32}, {"nowrite.txt", 33}, {"tofile", 1056},  {"tofolder", 1040},
             {"dangling", 1056},     {"loop", 1056},      {"fifo", 36},      {"sock", 36},
         };
         for (const auto& r : rows) EXPECT_EQ(wordof(fs, t + r.name), r.word) << r.name;
         // "." and ".." are the folder and its parent, not hidden names.
         auto all = search(fs, t + "*");
         for (const auto& e : all) {
             if (e.name == "." || e.name == "..") {
                 EXPECT_EQ(e.attributes, 16u) << e.name;
             }
         }
     }},
    {"DosAttributeHiddenAndSystemBits",
     [](const TempDir& d, Platform& fs) {
         d.file("probe");
         // The probe sets a value with no bits in it, just to learn whether such attributes can be
         // stored. Without them every row below would fail for a reason outside the backend.
         if (!setdosattrib(d.str() + "probe", "0x0"))
             GTEST_SKIP() << "this file system keeps no user extended attributes";
         // Only the hidden and system bits of the text count, and only behind a 0x or 0X prefix.
         // "0X26" has both, so 32 + 2 + 4 = 38; "0x1" does not make the file read-only, "2" lacks
         // the prefix, and "0x" has no digits, so all three stay at 32.
         struct {
             const char* text;
             std::uint32_t word;
         } rows[] = {
             {"0x2", 34}, {"0x4", 36},  {"0x6", 38}, {"0x22", 34}, {"0X26", 38},
             {"0x1", 32}, {"0x20", 32}, {"2", 32},   {"0x", 32},   {"junk", 32},
         };
         int i = 0;
         for (const auto& r : rows) {
             // Appended, not "f" + ...: g++ 12 at -O3 warns falsely of the latter.
             std::string name = std::string("f").append(std::to_string(i++));
             // A new file for each row, so that no value is left over from the row before.
             d.file(name);
             ASSERT_TRUE(setdosattrib(d.str() + name, r.text));
             EXPECT_EQ(wordof(fs, d.str() + name), r.word) << r.text;
         }
         d.folder("dir");
         // 0x12 is 16 + 2. The folder keeps its own 16 and gains the hidden bit, which gives 18.
         ASSERT_TRUE(setdosattrib(d.str() + "dir", "0x12"));
         EXPECT_EQ(wordof(fs, d.str() + "dir"), 18u);
         // As a file server writes it: the text, a NUL, then a long binary record; a copy
         // carries the whole value.
         d.file("long");
         // The length 5 is spelled out because a string built from the literal alone would stop
         // before the NUL. The value is 405 bytes long, and the text in front of the NUL still has
         // to be read as 0x22.
         ASSERT_TRUE(setdosattrib(d.str() + "long", std::string("0x22\0", 5).append(400, '\x04')));
         EXPECT_EQ(wordof(fs, d.str() + "long"), 34u);
         ASSERT_TRUE(fs.copyfile(d.str() + "long", d.str() + "copy").ok());
         EXPECT_EQ(wordof(fs, d.str() + "copy"), 34u);
     }},
    {"ManyEntriesKeepTheirOrderAndWords",
     [](const TempDir& d, Platform& fs) {
         // Enough entries to be read on several processors: each keeps its own word, and
         // the search reports them in the order of their inodes, as a small folder does.
         bool xattrs = true;
         // The word expected for each name, filled in as the entries are made and looked up by
         // name afterwards, since the search returns them in another order.
         std::map<std::string, std::uint32_t> want;
         for (int i = 0; i < 3000; ++i) {
             std::string n(1, 'f');  // appended: "f" + ... warns falsely at -O3 (g++ 12)
             n += std::to_string(i);
             d.file(n);
             std::uint32_t w = 32;
             // Every 97th file loses its write bits and every 101st is marked hidden: file 97
             // expects 33, and file 101 expects 34 if the attribute could be set.
             if (i % 97 == 0) {
                 setmode(d.str() + n, 0444);
                 w |= 1;
             }
             // After the first refusal xattrs stays false, so later files are neither marked nor
             // expected to be hidden.
             if (i % 101 == 0 && xattrs && setdosattrib(d.str() + n, "0x2"))
                 w |= 2;
             else if (i % 101 == 0)
                 xattrs = false;
             want[n] = w;
         }
         for (int i = 0; i < 40; ++i) {
             std::string n(1, 'd');
             n += std::to_string(i);
             d.folder(n);
             want[n] = 16;
         }
         auto found = search(fs, d.str() + "*");
         // The two extra entries are "." and "..", making 3000 + 40 + 2 = 3042. They come first
         // and have no place in the map, so the loop below starts at 2.
         ASSERT_EQ(found.size(), want.size() + 2);
         ino_t last = 0;
         for (std::size_t i = 2; i < found.size(); ++i) {
             // A name that was never made would be looked up as 0 here, and so would not match a
             // real word.
             EXPECT_EQ(found[i].attributes, want[found[i].name]) << found[i].name;
             struct stat st;
             ASSERT_EQ(lstat((d.str() + found[i].name).c_str(), &st), 0);
             // Strictly greater, because each entry made above has an inode of its own; an entry
             // reported twice would fail here too.
             EXPECT_GT(st.st_ino, last) << found[i].name;
             last = st.st_ino;
         }
     }},
#endif
#ifdef _WIN32
    {"WindowsAttributeWords",
     [](const TempDir& d, Platform& fs) {
         const std::string t = d.str();
         // "set" is what the system is told and "word" is what the backend must report, for
         // example 2 + 32 = 34.
         const struct {
             const char* name;
             std::uint32_t set, word;
         } rows[] = {
             {"hidden", 2 | 32, 34},
             {"system", 4 | 32, 36},
             {"both", 2 | 4 | 32, 38},
             // Wine keeps only the read-only, hidden and system bits of what is set.
             {"notindexed", 8192 | 32, underwine() ? 32u : 8224u},
         };
         for (const auto& r : rows) {
             d.file(r.name);
             setattributes(t + r.name, r.set);
             EXPECT_EQ(wordof(fs, t + r.name), r.word) << r.name;
         }
         d.folder("hiddendir");
         // Only the hidden bit is set; the 16 in the expected 18 comes from its being a folder.
         setattributes(t + "hiddendir", 2);
         EXPECT_EQ(wordof(fs, t + "hiddendir"), 18u);
         // A file with its archive bit cleared reads 128 on Windows; Wine reports the
         // archive bit on every file whatever was set.
         d.file("notarchived");
         setattributes(t + "notarchived", 128);
         EXPECT_EQ(wordof(fs, t + "notarchived"), underwine() ? 32u : 128u);
     }},
#endif
    {"MasksMatchWithoutRegardToCase",
     [](const TempDir& d, Platform& fs) {
         for (const char* f : {"a.act", "B.ACT", "readme", "x.txt", "xy.txt", "act"}) d.file(f);
         d.folder("sub");
         const S every{".", "..", "B.ACT", "a.act", "act", "readme", "sub", "x.txt", "xy.txt"};
         struct {
             const char* mask;
             S found;
         } rows[] = {
             {"*", every},
             {"*.*", every},
             {"*.act", {"B.ACT", "a.act"}},
             {"*.ACT", {"B.ACT", "a.act"}},
             {"?.TXT", {"x.txt"}},
             {"x*.txt", {"x.txt", "xy.txt"}},
             {"READ*", {"readme"}},
             {"*e", {"readme"}},
             {"*a*t*", {"B.ACT", "a.act", "act"}},
             {"Sub", {"sub"}},
             {"??????", {"readme", "xy.txt"}},
             {"nothing*", {}},
         };
         for (const auto& r : rows) {
             // Starts at a value that is not success, so a mask with matches passes only if the
             // search stores 0 here. "nothing*" must leave a non-zero code.
             int code = -1;
             EXPECT_EQ(names(search(fs, d.str() + r.mask, platform::attr_anyfile, &code)), r.found)
                 << r.mask;
             EXPECT_EQ(code == 0, !r.found.empty()) << r.mask;
         }
     }},
    {"ExcludedBitsArePassedOver",
     [](const TempDir& d, Platform& fs) {
         d.file("plain");
         d.file("locked");
         makereadonly(d, "locked");
         d.folder("dir");
         // Read-only and archive are never excluded; a folder only when 16 is not wanted.
         EXPECT_EQ(names(search(fs, d.str() + "*", 0)), (S{"locked", "plain"}));
         EXPECT_EQ(names(search(fs, d.str() + "*", 16)), (S{".", "..", "dir", "locked", "plain"}));
#ifndef _WIN32
         d.file(".dot");
         d.folder(".dotdir");
         makefifo(d.str() + "fifo");
         // An entry is reported only if all its hidden, system and folder bits are wanted.
         // ".dotdir" has 2 and 16, so it is missing for 2 and for 16 alone and appears for 18; the
         // pipe needs 4.
         struct {
             std::uint32_t wanted;
             S found;
         } rows[] = {
             {0, {"locked", "plain"}},
             {2, {".dot", "locked", "plain"}},
             {4, {"fifo", "locked", "plain"}},
             {16, {".", "..", "dir", "locked", "plain"}},
             {18, {".", "..", ".dot", ".dotdir", "dir", "locked", "plain"}},
             {63, {".", "..", ".dot", ".dotdir", "dir", "fifo", "locked", "plain"}},
         };
         for (const auto& r : rows)
             EXPECT_EQ(names(search(fs, d.str() + "*", r.wanted)), r.found) << r.wanted;
#endif
#ifdef _WIN32
         d.file("hidden");
         setattributes(d.str() + "hidden", 2);
         d.file("system");
         setattributes(d.str() + "system", 4);
         d.folder("hiddendir");
         setattributes(d.str() + "hiddendir", 2 | 16);
         // The same rule with real attributes: "hiddendir" needs both 2 and 16 and first shows at
         // 18, and "system" needs 4.
         struct {
             std::uint32_t wanted;
             S found;
         } rows[] = {
             {0, {"locked", "plain"}},
             {2, {"hidden", "locked", "plain"}},
             {4, {"locked", "plain", "system"}},
             {16, {".", "..", "dir", "locked", "plain"}},
             {18, {".", "..", "dir", "hidden", "hiddendir", "locked", "plain"}},
             {63, {".", "..", "dir", "hidden", "hiddendir", "locked", "plain", "system"}},
         };
         for (const auto& r : rows)
             EXPECT_EQ(names(search(fs, d.str() + "*", r.wanted)), r.found) << r.wanted;
#endif
     }},
    {"EveryNonZeroCodeEndsTheSearch",
     [](const TempDir& d, Platform& fs) {
         d.file("only.txt");
         platform::SearchHandle h;
         FindEntry e;
         ASSERT_EQ(fs.findfirst(d.str() + "*.txt", platform::attr_anyfile, h, e), 0);
         EXPECT_EQ(e.name, "only.txt");
         EXPECT_EQ(e.attributes, 32u);
         // The one match is used up, so the search ends. Asking again on the same handle must
         // still not give 0, or a caller's loop could start over.
         EXPECT_EQ(fs.findnext(h, e), platform::error_no_more_files);
         EXPECT_NE(fs.findnext(h, e), 0);
         fs.findclose(h);
         // A mask without matches in an existing folder differs from a folder that is missing or
         // is really a file.
         struct {
             std::string mask;
             int code;
         } rows[] = {
             {d.str() + "none*.txt", platform::error_file_not_found},
             {d.str() + "missing\\*", platform::error_path_not_found},
             {d.str() + "only.txt\\*", platform::error_path_not_found},
         };
         for (const auto& r : rows) {
             platform::SearchHandle none;
             int code = fs.findfirst(r.mask, platform::attr_anyfile, none, e).code();
#ifdef _WIN32
             // The codes are the system's: Wine gives 123 (invalid name) for a file used as
             // a folder. Every caller takes any non-zero code for the end.
             if (r.code == platform::error_path_not_found) {
                 // Only the exact code is given up for these rows; the row with no match is still
                 // compared exactly below.
                 EXPECT_NE(code, 0) << r.mask;
                 continue;
             }
#endif
             EXPECT_EQ(code, r.code) << r.mask;
         }
     }},
    {"FileAndFolderExistence",
     [](const TempDir& d, Platform& fs) {
         d.file("f.txt");
         d.file("locked.txt");
         makereadonly(d, "locked.txt");
         d.folder("dir");
         // Case does not matter, and no row is both file and folder. A mask can find a file but
         // never a folder: "d?r" fits "dir", yet both answers are false.
         struct {
             std::string rel;
             bool file, folder;
         } rows[] = {
             {"f.txt", true, false},         {"F.TXT", true, false}, {"locked.txt", true, false},
             {"dir", false, true},           {"DIR", false, true},   {"missing", false, false},
             {"dir\\missing", false, false}, {"*.txt", true, false}, {"*.none", false, false},
             {"d?r", false, false},
         };
         for (const auto& r : rows) {
             EXPECT_EQ(fs.fileexists(d.str() + r.rel), r.file) << r.rel;
             EXPECT_EQ(fs.folderexists(d.str() + r.rel), r.folder) << r.rel;
         }
#ifdef _WIN32
         d.file("hidden.txt");
         // Hidden and system entries must still be found, unlike in a search that leaves those
         // bits out.
         setattributes(d.str() + "hidden.txt", 2 | 4);
         d.folder("hiddendir");
         setattributes(d.str() + "hiddendir", 2 | 16);
         EXPECT_TRUE(fs.fileexists(d.str() + "HIDDEN.TXT"));
         EXPECT_FALSE(fs.folderexists(d.str() + "hidden.txt"));
         EXPECT_TRUE(fs.folderexists(d.str() + "HiddenDir"));
         EXPECT_FALSE(fs.fileexists(d.str() + "hiddendir"));
#else
         d.file(".hidden");
         makesymlink("f.txt", d.str() + "link");
         makesymlink("dir", d.str() + "dirlink");
         makesymlink("nowhere", d.str() + "dangling");
         makefifo(d.str() + "fifo");
         // Links to files, dangling links and pipes count as files, and a link to a folder as a
         // folder. The last row mixes wrong case, backslashes and "..", and still reaches "f.txt".
         struct {
             const char* rel;
             bool file, folder;
         } posix[] = {
             {".hidden", true, false},  {"link", true, false}, {"dirlink", false, true},
             {"dangling", true, false}, {"fifo", true, false}, {"DirLink\\..\\F.txt", true, false},
         };
         for (const auto& r : posix) {
             EXPECT_EQ(fs.fileexists(d.str() + r.rel), r.file) << r.rel;
             EXPECT_EQ(fs.folderexists(d.str() + r.rel), r.folder) << r.rel;
         }
#endif
     }},
};

// Makes one test of each row, named through casename. The prefix keeps these apart from other
// tables that use the same PlatformTable.
INSTANTIATE_TEST_SUITE_P(Search, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
