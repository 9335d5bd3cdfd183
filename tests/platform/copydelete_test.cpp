// Copy replaces atomically or leaves everything as it was; delete removes one plain file.
#include <random>

#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

using S = std::set<std::string>;

// A copy that must fail: after the set-up, copying `source` to `target` (both relative to
// the folder) returns false and the folder reads exactly as before.
struct Refusal {
    // Printed with a failed check, to tell which row it was.
    const char* what;
    // Runs before the snapshot, so what it makes belongs to the state that must survive. It gets
    // the folder as an argument because each row may run in a new one.
    std::function<void(const TempDir&)> setup;
    std::string source, target;
};

// `During` is alive around the copy alone (a fault set up for it).
struct NoFault {};
// `During` must be default constructible: its constructor starts the fault and its destructor ends
// it.
template <class During = NoFault>
void expectrefused(const TempDir& d, Platform& fs, const Refusal& r) {
    r.setup(d);
    auto before = snapshot(d.path());
    {
        // The fault must begin after the set-up, which may itself write files the fault would
        // stop, and end before the second snapshot. The inner block gives it just that span.
        [[maybe_unused]] During fault;
        EXPECT_FALSE(fs.copyfile(d.str() + r.source, d.str() + r.target).ok()) << r.what;
    }
    // Comparing the whole folder, not only the target, also catches a temporary file left behind
    // by the failed copy.
    EXPECT_EQ(snapshot(d.path()), before) << r.what;
}

// Each row in a folder of its own.
template <class During = NoFault, std::size_t N>
void expecteachrefused(Platform& fs, const Refusal (&rows)[N]) {
    for (const auto& r : rows) {
        // Rows reuse names such as patch/s.txt and game, so leftovers of one row could change why
        // the next one fails.
        TempDir fresh;
        expectrefused<During>(fresh, fs, r);
    }
}

const PlatformCase cases[] = {
    {"CopyMakesANewFileWithContentModeAndTime",
     [](const TempDir& d, Platform& fs) {
         // 3 << 20 is 3,145,728 bytes. The fixed seed gives the same bytes in every run, and since
         // they do not repeat in a simple pattern, a block that is lost, doubled or out of place
         // shows in the comparison, which zeros would hide.
         std::string big(3 << 20, '\0');
         std::mt19937 rng(7);
         for (auto& c : big) c = static_cast<char>(rng());
         d.file("patch/big.bin", big);
         // With no bytes to move, the copy must still create the target.
         d.file("patch/empty.txt", "");
         d.folder("game");
         // Set and read with the system's own calls, so that the check compares with the
         // stamp set, not with whatever the source's time reads as now.
         d.stamp("patch/big.bin", 1000000000);
         ASSERT_TRUE(fs.copyfile(d.str() + "patch\\big.bin", d.str() + "game\\big.bin").ok());
         ASSERT_TRUE(fs.copyfile(d.str() + "patch\\empty.txt", d.str() + "game\\empty.txt").ok());
         EXPECT_EQ(d.read("game/big.bin"), big);
         EXPECT_EQ(d.read("game/empty.txt"), "");
         EXPECT_EQ(d.stampof("game/big.bin"), 1000000000);
         EXPECT_EQ(listing(d.path() / "game"), (S{"big.bin", "empty.txt"}));  // no temporary left
     }},
    {"CopyReplacesAnExistingTarget",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/a.txt", "short");
         // The old content is longer on purpose. Writing the 5 new bytes over it without cutting
         // the rest would leave "shorth longer old content".
         d.file("game/a.txt", "a much longer old content");
         ASSERT_TRUE(fs.copyfile(d.str() + "patch\\a.txt", d.str() + "game\\a.txt").ok());
         EXPECT_EQ(d.read("game/a.txt"), "short");
    // Onto itself: Windows refuses the copy (the file is open for reading), the POSIX
    // backend replaces the file with its own content; either way it stays whole.
#ifdef _WIN32
         EXPECT_FALSE(fs.copyfile(d.str() + "game\\a.txt", d.str() + "game\\A.TXT").ok());
#else
         // The target differs from the existing name only in case, so it must resolve to a.txt.
         // The listing below would show a second file A.TXT if it did not.
         ASSERT_TRUE(fs.copyfile(d.str() + "game\\a.txt", d.str() + "game\\A.TXT").ok());
#endif
         EXPECT_EQ(d.read("game/a.txt"), "short");
         EXPECT_EQ(listing(d.path() / "game"), (S{"a.txt"}));
     }},
    {"CopyFailuresLeaveEverythingAsItWas",
     [](const TempDir& d, Platform& fs) {
         // Each set-up supplies everything but the one thing its row is about; otherwise the copy
         // could fail for another reason and the row would prove nothing.
         const Refusal rows[] = {
             {"missing source", [](const TempDir& t) { t.file("game/t.txt", "old"); },
              "patch\\none.txt", "game\\t.txt"},
             {"source is a folder",
              [](const TempDir& t) {
                  t.folder("patch/sub");
                  t.folder("game");
              },
              "patch\\sub", "game\\sub2"},
             {"target folder missing", [](const TempDir& t) { t.file("patch/s.txt", "new"); },
              "patch\\s.txt", "nogame\\s.txt"},
             {"target is a folder",
              [](const TempDir& t) {
                  t.file("patch/s.txt", "new");
                  // The path makes s.txt a folder with a file in it. The target is spelled S.TXT,
                  // so the folder must be found with case ignored, or a plain file would appear
                  // beside it.
                  t.file("game/s.txt/inner", "in");
              },
              "patch\\s.txt", "game\\S.TXT"},
             {"source path ends in a separator",
              [](const TempDir& t) {
                  // The file exists, but a trailing separator asks for a folder, so the name must
                  // not be accepted with the separator dropped.
                  t.file("patch/s.txt", "new");
                  t.folder("game");
              },
              "patch\\s.txt\\", "game\\s.txt"},
         };
         // The rows run in folders of their own, which leaves `d` unused.
         expecteachrefused(fs, rows);
         (void)d;
     }},
    {"CopyOntoAReadOnlyTargetIsRefused",
     [](const TempDir& d, Platform& fs) {
#ifdef _WIN32
         if (!readonlyholds())
             GTEST_SKIP() << "the read-only attribute stops no write here (Wine run as root)";
#endif
         expectrefused(d, fs,
                       {"target read-only",
                        [](const TempDir& t) {
                            t.file("patch/s.txt", "new");
                            t.file("game/s.txt", "old");
                            // Protected last, after its content is written. The copy then names it
                            // S.txt, so the backend has to find the existing file under its other
                            // spelling before it can see that it is read-only.
                            makereadonly(t, "game/s.txt");
                        },
                        "patch\\s.txt", "game\\S.txt"});
     }},
#ifdef _WIN32
    {"CopyOntoAHiddenTarget",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/s.txt", "new");
         d.file("game/s.txt", "old");
         setattributes(d.str() + "game/s.txt", 2);
         // Refused as Windows refuses to create over a hidden file, also where the system
         // itself would let the move replace it (Wine).
         EXPECT_EQ(fs.copyfile(d.str() + "patch\\s.txt", d.str() + "game\\s.txt"),
                   platform::error_access_denied);
         // The error code alone would not show whether the refusal came before the old file was
         // touched.
         EXPECT_EQ(d.read("game/s.txt"), "old");
         EXPECT_EQ(listing(d.path() / "game"), (S{"s.txt"}));
     }},
#endif
#ifndef _WIN32
    {"PosixCopyFailuresLeaveEverythingAsItWas",
     [](const TempDir& d, Platform& fs) {
         const Refusal rows[] = {
             {"target hidden by its name",
              [](const TempDir& t) {
                  t.file("patch/.cfg", "new");
                  // A leading dot is how POSIX marks a file hidden, so copying over it is refused
                  // as it is over a hidden file on Windows.
                  t.file("game/.cfg", "old");
              },
              "patch\\.cfg", "game\\.cfg"},
             {"source is a FIFO",
              [](const TempDir& t) {
                  t.folder("game");
                  t.folder("patch");
                  // No writer ever opens this FIFO, so a copy that simply opened its source for
                  // reading would wait for good.
                  makefifo(t.str() + "patch/p");
              },
              "patch\\p", "game\\p"},
             {"source is a socket",
              [](const TempDir& t) {
                  t.folder("game");
                  t.folder("patch");
                  makesocket(t.str() + "patch/s");
              },
              "patch\\s", "game\\s"},
             {"source is a dangling link",
              [](const TempDir& t) {
                  t.folder("game");
                  t.folder("patch");
                  // The link itself exists while what it names does not, so finding the entry in
                  // the folder is not enough to make it a source.
                  makesymlink("none", t.str() + "patch/l");
              },
              "patch\\l", "game\\l"},
             {"target is a FIFO",
              [](const TempDir& t) {
                  t.file("patch/p", "new");
                  t.folder("game");
                  // Moving a finished copy into place would succeed here and turn the FIFO into a
                  // plain file, so the target's type has to be checked first.
                  makefifo(t.str() + "game/p");
              },
              "patch\\p", "game\\p"},
             {"target is a link",
              [](const TempDir& t) {
                  t.file("patch/l", "new");
                  t.file("game/real", "old");
                  // Two wrong results are possible: writing through the link changes game/real,
                  // and replacing the link puts a plain file in its place. The row allows neither.
                  makesymlink("real", t.str() + "game/l");
              },
              "patch\\l", "game\\l"},
             {"target read-only by mode 0444",
              [](const TempDir& t) {
                  t.file("patch/s", "new");
                  t.file("game/s", "old");
                  // POSIX lets a rename replace a file whatever that file's mode, since only the
                  // folder's rights count. The refusal therefore has to come from a check of the
                  // target's own mode.
                  setmode(t.str() + "game/s", 0444);
              },
              "patch\\s", "game\\s"},
         };
         expecteachrefused(fs, rows);
         (void)d;
     }},
    {"CopyCutShortLeavesEverythingAsItWas",
     [](const TempDir& d, Platform& fs) {
         // The template creates its fault without arguments, so the limit is fixed in a type of
         // its own. 64 << 10 is 65,536 bytes.
         struct CopyLimit : FileSizeLimited {
             CopyLimit() : FileSizeLimited(64 << 10) {}
         };
         // 256 << 10 is 262,144 bytes, four times the limit, so the copy starts well and breaks
         // off partway. The set-up can still write the whole source because the limit is not yet
         // in force.
         const std::string big(256 << 10, 'x');
         const Refusal rows[] = {
             {"new target",
              [&](const TempDir& t) {
                  t.file("patch/s.bin", big);
                  t.folder("game");
              },
              "patch\\s.bin", "game\\s.bin"},
             {"existing target",
              [&](const TempDir& t) {
                  t.file("patch/s.bin", big);
                  // The old file must keep both its content and its spelling S.BIN; the row before
                  // it checks that no partial file appears where there was none.
                  t.file("game/S.BIN", "old");
              },
              "patch\\s.bin", "game\\s.bin"},
         };
         expecteachrefused<CopyLimit>(fs, rows);
         (void)d;
     }},
    {"CopyKeepsModeBitsAndFollowsSourceLinks",
     [](const TempDir& d, Platform& fs) {
         d.file("patch/tool.sh", "#!/bin/sh\n");
         setmode(d.str() + "patch/tool.sh", 0750);
         // The link text is relative to the link's own folder, so it leads to patch/tool.sh.
         makesymlink("tool.sh", d.str() + "patch/link");
         d.folder("game");
         ASSERT_TRUE(fs.copyfile(d.str() + "patch\\tool.sh", d.str() + "game\\tool.sh").ok());
         // LINK finds the entry link with case ignored, and the copy takes the content of the file
         // it leads to, not the link.
         ASSERT_TRUE(fs.copyfile(d.str() + "patch\\LINK", d.str() + "game\\viaLink").ok());
         EXPECT_EQ(modeof(d.str() + "game/tool.sh"), 0750u);
         // A read-only source (a CD) gives a copy its owner can replace and delete.
         d.file("patch/disc.dat", "x");
         setmode(d.str() + "patch/disc.dat", 0444);
         ASSERT_TRUE(fs.copyfile(d.str() + "patch\\disc.dat", d.str() + "game\\disc.dat").ok());
         // The owner's write bit is added: 0444 with 0200 gives 0644. The 0750 above already holds
         // that bit and so comes through unchanged.
         EXPECT_EQ(modeof(d.str() + "game/disc.dat"), 0644u);
         EXPECT_EQ(d.read("game/viaLink"), "#!/bin/sh\n");
         EXPECT_EQ(wordof(fs, d.str() + "game\\vialink"), 32u);  // a plain file, not a link
     }},
#endif
    {"DeleteRemovesOnePlainFile",
     [](const TempDir& d, Platform& fs) {
         d.file("a.txt");
         d.file("b.txt");
         d.file("Keep.txt");
         d.file("locked.txt");
         makereadonly(d, "locked.txt");
         d.folder("dir");
         d.folder("full");
         d.file("full/inner");
         // The order matters: A.TXT removes a.txt, so the next row finds nothing left to remove.
         // The two masks would match b.txt if they were expanded, and the empty name leaves the
         // path of the test folder itself.
         struct {
             const char* rel;
             bool removed;
         } rows[] = {
             {"A.TXT", true},       {"a.txt", false},   {"*.txt", false}, {"?.txt", false},
             {"locked.txt", false}, {"dir", false},     {"full", false},  {"missing", false},
             {"dir\\", false},      {"b.txt\\", false}, {"", false},
         };
         for (const auto& r : rows)
             EXPECT_EQ(fs.deletefile(d.str() + r.rel).ok(), r.removed) << r.rel;
         // Of everything made above only a.txt may be gone, whatever the single calls returned.
         EXPECT_EQ(listing(d.path()), (S{"Keep.txt", "b.txt", "dir", "full", "locked.txt"}));
         EXPECT_TRUE(d.exists("full/inner"));
     }},
#ifndef _WIN32
    {"DeleteTakesStarLiterallyAndRemovesLinksNotTargets",
     [](const TempDir& d, Platform& fs) {
         d.file("a*b");
         // Taken as a mask, a*b would match this file too; it must outlive the deletion of the
         // file really named a*b.
         d.file("axb");
         d.file("real.txt", "kept");
         d.folder("dir");
         makesymlink("real.txt", d.str() + "link");
         makesymlink("dir", d.str() + "dirlink");
         makesymlink("nowhere", d.str() + "dangling");
         makefifo(d.str() + "fifo");
         d.file("nowrite");
         // POSIX itself would let this file be removed, since deleting asks for rights on the
         // folder and not on the file. The backend has to refuse it on its own.
         setmode(d.str() + "nowrite", 0444);
         for (const char* rel : {"a*b", "LINK", "dangling", "fifo"})
             EXPECT_TRUE(fs.deletefile(d.str() + rel).ok()) << rel;
         // A link to a folder is treated as a folder, not as a plain file, so it stays, while
         // links to a file or to nothing are removed.
         for (const char* rel : {"dirlink", "nowrite"})
             EXPECT_FALSE(fs.deletefile(d.str() + rel).ok()) << rel;
         EXPECT_EQ(listing(d.path()), (S{"axb", "dir", "dirlink", "nowrite", "real.txt"}));
         EXPECT_EQ(d.read("real.txt"), "kept");
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(CopyDelete, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
