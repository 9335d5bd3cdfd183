// Input that must never crash, hang or touch a file: each gives an empty or shorter
// result or a failure.
#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

using S = std::set<std::string>;

// Every operation on `path`: none may succeed in creating or changing anything.
void expectnothing(const TempDir& d, Platform& fs, const std::string& path) {
    // The snapshot is compared only after the last call, so a call that reports failure but still
    // leaves a file behind is caught too.
    auto before = snapshot(d.path());
    std::string text;
    EXPECT_FALSE(fs.fileexists(path));
    EXPECT_FALSE(fs.folderexists(path));
    EXPECT_NE(fs.readfile(path, text), 0);
    EXPECT_NE(fs.writefile(path, "x"), 0);
    // The source has to exist, so a case that calls this must make src.txt first; without it the
    // copy would fail for a missing source and say nothing about `path`.
    EXPECT_FALSE(fs.copyfile(d.str() + "src.txt", path).ok());
    EXPECT_FALSE(fs.copyfile(path, d.str() + "dst.txt").ok());
    EXPECT_FALSE(fs.deletefile(path).ok());
    EXPECT_TRUE(search(fs, path).empty());
    EXPECT_EQ(snapshot(d.path()), before);
}

const PlatformCase cases[] = {
    {"PathsThatNameNothing",
     [](const TempDir& d, Platform& fs) {
         // This is the source expectnothing() copies from, and also the file that the path with
         // the embedded NUL would reach if it were cut short.
         d.file("src.txt", "s");
         std::string deep = d.str();
         while (deep.size() < 5000) deep += "aaaaaaaaaa\\";
         // The explicit length 8 keeps the NUL as part of the name: seven characters and the
         // terminator. A backend that stops at the NUL finds the existing src.txt and fails the
         // first check. The two long paths differ in kind: one has a single component of 5000
         // characters, the other stays within short components and is too long only as a whole.
         std::vector<std::string> paths = {std::string(), d.str() + std::string("src.txt\0", 8),
                                           d.str() + std::string(5000, 'n'), deep + "f.txt"};
#ifndef _WIN32
         // Drives are Windows paths; elsewhere they name nothing.
         paths.push_back("C:\\x.txt");
         // No separator follows the colon here, so a check for a letter, a colon and a backslash
         // alone would let this one through.
         paths.push_back("z:x");
#endif
         for (const std::string& p : paths) expectnothing(d, fs, p);
     }},
    {"EmptyAndMalformedMasks",
     [](const TempDir& d, Platform& fs) {
         d.file("a.txt");
         // In order: no mask at all, a folder with nothing after its separator, a file used as if
         // it were a folder, and a wildcard in a folder that does not exist.
         std::vector<std::string> masks = {std::string(), d.str(), d.str() + "a.txt\\",
                                           d.str() + "nodir\\*"};
#ifndef _WIN32
         masks.push_back("C:\\*");
#endif
         for (const std::string& m : masks) {
             platform::SearchHandle h;
             FindEntry e;
             EXPECT_NE(fs.findfirst(m, platform::attr_anyfile, h, e), 0) << m;
         }
     }},
#ifndef _WIN32
    {"UnreadableFolder",
     [](const TempDir& d, Platform& fs) {
         // Both files must be made before the mode is set to 0, which takes away listing the
         // folder as well as reaching anything in it.
         d.file("locked/inner.txt");
         d.file("locked/Other.txt");
         setmode(d.str() + "locked", 0);
         {
             // Mode bits do not hold root back, so the checks below mean something only while
             // acting as an ordinary user. The block ends that state before the mode is restored.
             Unprivileged user(d);
             if (!user.active()) GTEST_SKIP() << "cannot act as an unprivileged user";
             int code = 0;
             // An empty result alone would look the same as an empty folder; the code is what
             // tells that access was refused.
             EXPECT_TRUE(search(fs, d.str() + "locked\\*", platform::attr_anyfile, &code).empty());
             EXPECT_EQ(code, platform::error_access_denied);
             EXPECT_FALSE(fs.fileexists(d.str() + "LOCKED\\INNER.TXT"));
             EXPECT_FALSE(fs.fileexists(d.str() + "locked\\other.txt"));
             // The folder's own entry lies in its parent, which is still open, so it exists
             // although its content cannot be seen.
             EXPECT_TRUE(fs.folderexists(d.str() + "locked"));
             EXPECT_EQ(fs.writefile(d.str() + "locked\\new.txt", "x"),
                       platform::error_access_denied);
         }
         // Listing the folder needs the owner's rights back. The listing then also shows that the
         // refused write left no new.txt.
         setmode(d.str() + "locked", 0700);
         EXPECT_EQ(listing(d.path() / "locked"), (S{"Other.txt", "inner.txt"}));
     }},
    {"LinksThatLeadNowhere",
     [](const TempDir& d, Platform& fs) {
         d.folder("game");
         // The first argument is what the link points to, the second where it lies: one link leads
         // to a missing name, one to itself, and two to each other.
         makesymlink("nowhere", d.str() + "dangling");
         makesymlink("loop", d.str() + "loop");
         makesymlink("loop2", d.str() + "loop1");
         makesymlink("loop1", d.str() + "loop2");
         auto before = snapshot(d.path());
         for (const char* l : {"dangling", "loop", "loop1"}) {
             std::string text;
             EXPECT_FALSE(fs.folderexists(d.str() + l)) << l;
             EXPECT_NE(fs.readfile(d.str() + l, text), 0) << l;
             EXPECT_FALSE(fs.copyfile(d.str() + l, d.str() + "game\\x").ok()) << l;
             // Here the link stands in the middle of the path, where it has to be resolved as a
             // folder, rather than at its end.
             EXPECT_FALSE(fs.fileexists(d.str() + l + "\\x")) << l;
             EXPECT_NE(fs.writefile(d.str() + l + "\\x", "x"), 0) << l;
             EXPECT_TRUE(search(fs, d.str() + l + "\\*").empty()) << l;
         }
         EXPECT_EQ(snapshot(d.path()), before);
         // Listing the parent reports the links by name without following them, so broken ones
         // still appear.
         EXPECT_EQ(names(search(fs, d.str() + "*")),
                   (S{".", "..", "dangling", "game", "loop", "loop1", "loop2"}));
     }},
    {"FifosAndSocketsNeverBlockNorChange",
     [](const TempDir& d, Platform& fs) {
         makefifo(d.str() + "fifo");
         makesocket(d.str() + "sock");
         d.folder("game");
         auto before = snapshot(d.path());
         for (const char* n : {"fifo", "sock"}) {
             std::string text;
             // A plain open of a FIFO for reading waits until a writer comes, and here none does.
             // A backend that opens before it looks at the file type would hang the test rather
             // than fail it.
             EXPECT_EQ(fs.readfile(d.str() + n, text), platform::error_access_denied) << n;
             EXPECT_EQ(fs.writefile(d.str() + n, "x"), platform::error_access_denied) << n;
             EXPECT_FALSE(fs.copyfile(d.str() + n, d.str() + "game\\" + n).ok()) << n;
             EXPECT_TRUE(fs.fileexists(d.str() + n)) << n;
         }
         EXPECT_EQ(snapshot(d.path()), before);
     }},
    {"NamesThatAreNotUtf8",
     [](const TempDir& d, Platform& fs) {
         // Invalid as UTF-8 in several ways: C9 and E9 start sequences that the next byte does not
         // continue, and FF never occurs in UTF-8 at all.
         const std::string odd = "\xC9t\xE9\xFF.txt";
         d.file(odd, "bytes");
         d.folder("game");
         EXPECT_EQ(names(search(fs, d.str() + "*.txt")), (S{odd}));
         // The ? stands for the t and the * for the rest, \xFF.txt, so the invalid bytes must
         // match as they are, also next to wildcards.
         EXPECT_EQ(names(search(fs, d.str() + "\xC9?\xE9*")), (S{odd}));
         EXPECT_TRUE(fs.copyfile(d.str() + odd, d.str() + "game\\" + odd).ok());
         EXPECT_EQ(d.read("game/" + odd), "bytes");
         EXPECT_EQ(fs.compare(odd, odd), 0);
         EXPECT_FALSE(fs.collationkey(odd).empty());
     }},
    {"NamesHoldingABackslashAreNeverReported",
     [](const TempDir& d, Platform& fs) {
         d.file("a\\b.txt", "smuggled");
         d.file("plain.txt");
         EXPECT_EQ(names(search(fs, d.str() + "*")), (S{".", "..", "plain.txt"}));
         EXPECT_TRUE(search(fs, d.str() + "a*").empty());
         // As a path it names b.txt in a folder a, which does not exist.
         EXPECT_FALSE(fs.fileexists(d.str() + "a\\b.txt"));
         EXPECT_FALSE(fs.deletefile(d.str() + "a\\b.txt").ok());
         EXPECT_EQ(d.read("a\\b.txt"), "smuggled");
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(BadInput, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
