// Path text: separators, "." and "..", relative paths, and names found whatever their case.
#include "platform/paths.h"
#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

// The rows up to the #ifndef hold on Windows too. Those after it need names that differ only in
// case, end in dots or spaces, or are not valid Unicode.
const PlatformCase cases[] = {
    {"SeparatorsDotsAndRuns",
     [](const TempDir& d, Platform& fs) {
         d.file("a/b/c.txt", "abc");
         const std::string t = d.str();
         struct {
             std::string path;
             bool file;
         } rows[] = {
             {t + "a\\b\\c.txt", true},
             {t + "a/b\\c.txt", true},
             {t + "a\\\\b//\\c.txt", true},
             {t + "a\\.\\b\\.\\c.txt", true},
             {t + "a\\missing\\..\\b\\c.txt", true},  // ".." of a folder that is not there
             {t + "a\\b\\..\\b\\c.txt", true},
             {t + "a\\b\\c.txt\\..\\c.txt", true},
             {t + "a\\b\\..\\c.txt", false},
             {t + "a\\b\\c.txt\\", false},
             {t + "a\\b", false},
             {"", false},
             {"C:\\a\\b\\c.txt", false},
             {"c:" + t + "a\\b\\c.txt", false},
             // Appended, not t + std::string(...): g++ 12 at -O3 warns falsely of the latter.
             {std::string(t).append("a\\b\\c.txt\0junk", 14), false},
         };
         for (const auto& r : rows) EXPECT_EQ(fs.fileexists(r.path), r.file) << r.path;
         // Trailing separators, even doubled, do no harm to a folder, while a file is not taken
         // for one.
         EXPECT_TRUE(fs.folderexists(t + "a\\b\\"));
         EXPECT_TRUE(fs.folderexists(t + "a\\b\\\\"));
         EXPECT_TRUE(fs.folderexists(t + "a\\x\\..\\b"));
         EXPECT_FALSE(fs.folderexists(t + "a\\b\\c.txt"));
         EXPECT_FALSE(fs.folderexists(""));
         std::string text;
         // Two missing parts and two ".." cancel out, leaving a\b\c.txt: reading resolves a path
         // as the lookups do.
         EXPECT_EQ(fs.readfile(t + "a\\x\\y\\..\\..\\b\\c.txt", text), 0);
         EXPECT_EQ(text, "abc");
     }},
    {"RelativeToTheCurrentFolder",
     [](const TempDir& d, Platform& fs) {
         d.file("top.txt");
         d.file("a/b/c.txt");
         // The body runs with a/b as the current folder. In x\..\..\..\top.txt the first ".."
         // cancels x and the other two climb to the folder that holds top.txt.
         incurrent(d.path() / "a" / "b", [&] {
             EXPECT_TRUE(fs.fileexists("c.txt"));
             EXPECT_TRUE(fs.fileexists(".\\c.txt"));
             EXPECT_TRUE(fs.fileexists("..\\..\\top.txt"));
             EXPECT_TRUE(fs.fileexists("..\\b\\c.txt"));
             EXPECT_TRUE(fs.fileexists("x\\..\\..\\..\\top.txt"));
             EXPECT_FALSE(fs.fileexists("top.txt"));
             EXPECT_TRUE(fs.folderexists("."));
             EXPECT_TRUE(fs.folderexists(".."));
             EXPECT_EQ(names(search(fs, "*.txt")), (std::set<std::string>{"c.txt"}));
             // Written after the search above, which would otherwise list new.txt as well.
             EXPECT_EQ(fs.writefile("new.txt", "n"), 0);
         });
         EXPECT_EQ(d.read("a/b/new.txt"), "n");
     }},
    {"EnteredFolderIsTheBaseOfRelativePaths",
     [](const TempDir& d, Platform& fs) {
         d.file("Game/Multi/here.txt");
         d.file("elsewhere/there.txt");
         incurrent(d.path() / "elsewhere", [&] {
             // Spelt in another case, with the trailing separator of a program folder.
             ASSERT_EQ(fs.enterfolder(d.str() + "game\\MULTI\\"), 0);
             // here.txt is only in the folder entered and there.txt only in the one left, so the
             // pair shows which of them is current.
             EXPECT_TRUE(fs.fileexists("here.txt"));
             EXPECT_FALSE(fs.fileexists("there.txt"));
             EXPECT_EQ(fs.writefile("new.txt", "n"), 0);
             // Relative to the folder entered; a folder that is not there, or a file,
             // leaves the current folder as it was.
             ASSERT_EQ(fs.enterfolder("..\\..\\elsewhere"), 0);
             EXPECT_TRUE(fs.fileexists("there.txt"));
             // A missing folder, a file and an empty path each fail, and there.txt must still be
             // found afterwards.
             EXPECT_NE(fs.enterfolder(d.str() + "missing"), 0);
             EXPECT_NE(fs.enterfolder(d.str() + "elsewhere\\there.txt"), 0);
             EXPECT_NE(fs.enterfolder(""), 0);
             EXPECT_TRUE(fs.fileexists("there.txt"));
         });
         // Read from the temporary folder's root, this proves that the relative write went to the
         // folder then entered.
         EXPECT_EQ(d.read("Game/Multi/new.txt"), "n");
     }},
    {"RealFolderIsOneTextForEverySpelling",
     [](const TempDir& d, Platform& fs) {
         d.file("Game/Multi/x.txt");
         const std::string t = d.str();
         // The text the other spellings are held against. It must not be empty, since empty is the
         // answer for a failure and would make equal results mean nothing.
         const std::string real = fs.realfolder(t + "Game\\Multi");
         ASSERT_FALSE(real.empty());
         for (const char* p :
              {"GAME\\multi\\", "Game\\Multi\\.", "Game\\Multi\\..\\Multi", "game\\.\\MULTI"})
             EXPECT_EQ(fs.realfolder(t + p), real) << p;
         // The folder above is a leading part of it, up to a separator.
         const std::string above = fs.realfolder(t + "Game");
         // Stops the test here if the upper folder's text is not the shorter one, as the index
         // into the longer text below would then be out of range.
         ASSERT_LT(above.size(), real.size());
         EXPECT_EQ(real.compare(0, above.size(), above), 0) << real << " / " << above;
         // A leading part alone is not enough to tell that one folder holds another: Game also
         // begins GameOld. The separator right after it settles that.
         EXPECT_TRUE(platform::isseparator(real[above.size()])) << real;
         // A file and names that are not there have no real folder and give an empty text.
         for (const char* p : {"Game\\Multi\\x.txt", "missing", "Game\\missing"})
             EXPECT_EQ(fs.realfolder(t + p), "") << p;
         EXPECT_FALSE(fs.readonlyvolume(t + "Game"));
     }},
    {"DotDotAboveTheRootStaysAtTheRoot",
     [](const TempDir& d, Platform& fs) {
         d.file("f.txt");
         std::string up;
         // 64 steps up are meant to be more than the temporary folder is deep, so the surplus ones
         // have to stay at the root.
         for (int i = 0; i < 64; ++i) up += "..\\";
         EXPECT_TRUE(fs.folderexists(d.str() + up));
         EXPECT_TRUE(fs.folderexists("\\.."));
#ifndef _WIN32
         // From the root, the temporary folder is reached again by its absolute path.
         std::string abs = d.str().substr(1);
         // The first slash of the absolute path was cut off because the climbing part already ends
         // in a separator.
         EXPECT_TRUE(fs.fileexists(d.str() + up + abs + "f.txt"));
#endif
     }},
    {"NamesFoundWhateverTheirCase",
     [](const TempDir& d, Platform& fs) {
         d.file("Data/Sub/ReadMe.TXT", "hello");
         const std::string t = d.str();
         // The exact spelling, all capitals, all small and a mix with forward slashes: folders are
         // matched in any case just as the file is.
         for (const char* p : {"Data\\Sub\\ReadMe.TXT", "DATA\\SUB\\README.TXT",
                               "data\\sub\\readme.txt", "dAtA/sUb/rEaDmE.tXt"}) {
             EXPECT_TRUE(fs.fileexists(t + p)) << p;
             std::string text;
             EXPECT_EQ(fs.readfile(t + p, text), 0) << p;
             EXPECT_EQ(text, "hello") << p;
         }
         EXPECT_TRUE(fs.folderexists(t + "DATA\\sub"));
         EXPECT_FALSE(fs.fileexists(t + "DATA\\sub\\readme.txt2"));
         // The folder is asked in capitals, yet the name found comes back as the disk spells it.
         EXPECT_EQ(names(search(fs, t + "DATA\\SUB\\*")),
                   (std::set<std::string>{".", "..", "ReadMe.TXT"}));
     }},
    {"ReplacedFileKeepsItsSpellingNewFileGetsTheAsked",
     [](const TempDir& d, Platform& fs) {
         d.file("game/FOO.TXT", "old");
         d.file("game/Bar.Dat", "old");
         d.file("patch/foo.txt", "new");
         const std::string t = d.str();
         // Both the source and the target are spelt unlike the disk. The target exists as FOO.TXT,
         // so its bytes are replaced and its name stays.
         EXPECT_TRUE(fs.copyfile(t + "PATCH\\FOO.TXT", t + "game\\foo.txt").ok());
         EXPECT_EQ(fs.writefile(t + "GAME\\bar.dat", "written"), 0);
         EXPECT_TRUE(fs.copyfile(t + "patch\\foo.txt", t + "Game\\New.Copy").ok());
         EXPECT_EQ(fs.writefile(t + "game\\Fresh.Txt", "f"), 0);
         // The whole listing is compared, so a second file such as foo.txt beside FOO.TXT would
         // fail here.
         EXPECT_EQ(listing(d.path() / "game"),
                   (std::set<std::string>{"FOO.TXT", "Bar.Dat", "New.Copy", "Fresh.Txt"}));
         EXPECT_EQ(d.read("game/FOO.TXT"), "new");
         EXPECT_EQ(d.read("game/Bar.Dat"), "written");
         EXPECT_EQ(d.read("game/New.Copy"), "new");
         EXPECT_TRUE(fs.deletefile(t + "GAME\\new.copy").ok());
         EXPECT_FALSE(d.exists("game/New.Copy"));
     }},
    {"TrailingDotsAndSpacesAsWindowsDropsThem",
     [](const TempDir& d, Platform& fs) {
         d.file("sub/f.txt", "f");
         d.file("dot", "game");
         // The last part loses every trailing dot and space, a part before it one dot.
         struct {
             // So "f.txt . ." is f.txt, but "sub. ." before a separator keeps its space and finds
             // nothing. In "sub\..." the last part vanishes whole and leaves the folder sub.
             std::string rel;
             bool file, folder;
         } rows[] = {
             {"sub\\f.txt.", true, false},
             {"sub\\f.txt . .", true, false},
             {"sub.\\f.txt", true, false},
             {"sub\\..\\sub.\\f.txt", true, false},
             {"sub \\f.txt", false, false},
             {"sub. .\\f.txt", false, false},
             {"sub\\...\\f.txt", false, false},
             {"sub\\...", false, true},
             {"sub.", false, true},
             {"sub..", false, true},
             {"sub\\ ", false, true},
             {"dot.", true, false},
         };
         for (const auto& r : rows) {
             // Both questions are put for each row, so that a name taken for the wrong kind shows
             // as well.
             EXPECT_EQ(fs.fileexists(d.str() + r.rel), r.file) << r.rel;
             EXPECT_EQ(fs.folderexists(d.str() + r.rel), r.folder) << r.rel;
         }
         EXPECT_EQ(names(search(fs, d.str() + "sub\\f.txt.")), (std::set<std::string>{"f.txt"}));
         std::string text;
         EXPECT_EQ(fs.readfile(d.str() + "dot .", text), 0);
         EXPECT_EQ(text, "game");
         // Writing, copying and deleting reach the same names: no second name appears.
         EXPECT_EQ(fs.writefile(d.str() + "new. ", "w"), 0);
         // "dot.." means the file dot, which is replaced: its text turns from game to f, as
         // checked below.
         EXPECT_TRUE(fs.copyfile(d.str() + "sub\\f.txt.", d.str() + "dot..").ok());
         EXPECT_TRUE(fs.copyfile(d.str() + "new", d.str() + "copy .").ok());
         // "new. " was created as new and "copy ." as copy; a name kept with its dots or spaces
         // would show up here.
         EXPECT_EQ(listing(d.path()), (std::set<std::string>{"sub", "dot", "new", "copy"}));
         EXPECT_EQ(d.read("dot"), "f");
         EXPECT_TRUE(fs.deletefile(d.str() + "copy.").ok());
         EXPECT_EQ(listing(d.path()), (std::set<std::string>{"sub", "dot", "new"}));
     }},
#ifndef _WIN32
    {"ExactSpellingWinsElseFirstInByteOrder",
     [](const TempDir& d, Platform& fs) {
         d.file("foo.txt", "lower");
         d.file("Foo.txt", "mixed");
         d.file("FOO.txt", "upper");
         // An exact name wins over the order. FOO.TXT and fOO.txt match none exactly, so they go
         // to FOO.txt, the first in byte order because capitals sort before small letters.
         struct {
             const char* asked;
             const char* content;
         } rows[] = {
             {"foo.txt", "lower"}, {"Foo.txt", "mixed"}, {"FOO.txt", "upper"},
             {"FOO.TXT", "upper"}, {"fOO.txt", "upper"},
         };
         for (const auto& r : rows) {
             std::string text;
             EXPECT_EQ(fs.readfile(d.str() + r.asked, text), 0) << r.asked;
             EXPECT_EQ(text, r.content) << r.asked;
         }
         // foo.txt looks closer to foo.TXT, but closeness does not count: the write goes to
         // FOO.txt and leaves foo.txt alone.
         EXPECT_EQ(fs.writefile(d.str() + "foo.TXT", "w"), 0);
         EXPECT_EQ(d.read("FOO.txt"), "w");
         EXPECT_EQ(d.read("foo.txt"), "lower");
         // Deletion picks its file by the same rule and takes one spelling only, so the other two
         // stay.
         EXPECT_TRUE(fs.deletefile(d.str() + "FoO.TxT").ok());
         EXPECT_FALSE(d.exists("FOO.txt"));
         EXPECT_EQ(listing(d.path()), (std::set<std::string>{"foo.txt", "Foo.txt"}));
     }},
    {"NamesNoPathCanSpellArePassedOverAndTold",
     [](const TempDir& d, Platform& fs) {
         // These are legal names on the disk, but a path loses trailing dots and spaces and splits
         // at a backslash, so asking for "dot." would look for dot.
         for (const char* n : {"plain", "dot.", "space ", "a\\b", ".hidden."}) d.file(n);
         d.folder("sub.");
         EXPECT_EQ(names(search(fs, d.str() + "*")), (std::set<std::string>{".", "..", "plain"}));
         // Together with the search above this covers each name made here once: plain is found
         // there, the other five are told here.
         EXPECT_EQ(names(fs.unreachable(d.str() + "*")),
                   (std::set<std::string>{"dot.", "space ", "a\\b", ".hidden.", "sub."}));
         // The pattern filters these names too, and a missing folder gives an empty list.
         EXPECT_EQ(names(fs.unreachable(d.str() + "s*")),
                   (std::set<std::string>{"space ", "sub."}));
         EXPECT_TRUE(fs.unreachable(d.str() + "missing\\*").empty());
     }},
    {"UnicodeFoldingForUtf8Cp1252Otherwise",
     [](const TempDir& d, Platform& fs) {
         d.file("\xC3\x84rger.txt", "utf8");  // Ärger
         d.file("caf\xE9.txt", "cp1252");     // not UTF-8: folds as code page 1252 text
         d.file("\x8A\x9F.txt", "cp1252");    // ŠŸ
         // A name is folded as UTF-8 if it is valid UTF-8 and as code page 1252 if not. Bytes C9
         // and E9 are one letter in two cases there, so CAF\xC9 finds caf\xE9. The bytes C3 A9 are
         // valid UTF-8, and so name another file.
         struct {
             std::string asked;
             bool found;
         } rows[] = {
             {"\xC3\xA4RGER.TXT", true},  // äRGER
             {"\xC3\x84rger.txt", true},
             {"Arger.txt", false},
             {"CAF\xC9.TXT", true},
             {"caf\xE9.TXT", true},
             {"cafe.txt", false},
             {"caf\xC3\xA9.txt", false},  // the same letter in UTF-8 is another name
             {"\x9A\xFF.TXT", true},      // šÿ
             {"\x9A\x9F.txt", true},
             {"\x8A\x8A.txt", false},
         };
         for (const auto& r : rows) EXPECT_EQ(fs.fileexists(d.str() + r.asked), r.found) << r.asked;
         // Writing the other spelling replaces the file; no second name appears.
         ASSERT_EQ(fs.writefile(d.str() + "CAF\xC9.TXT", "new"), 0);
         // Still three names, and the file written keeps the small E9 it had on the disk.
         EXPECT_EQ(listing(d.path()),
                   (std::set<std::string>{"\xC3\x84rger.txt", "caf\xE9.txt", "\x8A\x9F.txt"}));
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Paths, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
