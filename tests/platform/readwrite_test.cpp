// Whole-file read and write, and the Win32 codes their failures give.
#include "tests/platform/platformcase.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantelo::testing {
namespace {

// Exercises readfile and writefile on whole files, checking the returned code together with what
// is left on disk. Most cases prepare a folder through TempDir, call the platform, then compare
// contents, a listing or a snapshot taken before the call, so that a refused write is also shown
// to have changed nothing. A result of 0 means success. Conditions that only one system can
// produce, such as sharing conflicts, fifos or exhausted descriptors, are compiled for that system
// alone.
const PlatformCase cases[] = {
    {"ReadGivesTheBytesOrACode",
     [](const TempDir& d, Platform& fs) {
         // The explicit length of 6 keeps the bytes after the embedded zero; the line ending and
         // 0xFF would reveal any text conversion.
         d.file("f.bin", std::string("a\0b\r\n\xFF", 6));
         d.file("empty", "");
         d.folder("dir");
         struct {
             std::string rel;
             int code;
             std::string content;
         } rows[] = {
             {"F.BIN", 0, std::string("a\0b\r\n\xFF", 6)},
             {"empty", 0, ""},
             {"missing.txt", platform::error_file_not_found, ""},
             {"nodir\\f.bin", platform::error_path_not_found, ""},
             {"f.bin\\x", platform::error_path_not_found, ""},
             {"dir", platform::error_access_denied, ""},
         };
         // F.BIN must find f.bin whatever its case. A missing last name gives file_not_found,
         // while a parent that is missing or is itself a plain file gives path_not_found.
         for (const auto& r : rows) {
             // Filled beforehand so that a failed read is seen to empty the text, not merely leave
             // it alone.
             std::string text = "stale";
             EXPECT_EQ(fs.readfile(d.str() + r.rel, text), r.code) << r.rel;
             EXPECT_EQ(text, r.content) << r.rel;
         }
     }},
    {"WriteCreatesOrTruncates",
     [](const TempDir& d, Platform& fs) {
         d.file("Old.Txt", "a long old content");
         // The other spelling must reach Old.Txt, and 3 bytes over 18 would show a leftover tail
         // if the file were not cut.
         EXPECT_EQ(fs.writefile(d.str() + "old.txt", "new"), 0);
         EXPECT_EQ(fs.writefile(d.str() + "Made.TXT", "line\r\n"), 0);
         EXPECT_EQ(fs.writefile(d.str() + "nothing.txt", ""), 0);
         EXPECT_EQ(d.read("Old.Txt"), "new");
         EXPECT_EQ(d.read("Made.TXT"), "line\r\n");
         // An exact listing also rules out a second old.txt beside Old.Txt, and any temporary left
         // behind.
         EXPECT_EQ(listing(d.path()),
                   (std::set<std::string>{"Old.Txt", "Made.TXT", "nothing.txt"}));
     }},
    {"APathEndingInASeparatorIsNoFile",
     [](const TempDir& d, Platform& fs) {
         d.file("f.txt", "old");
         auto before = snapshot(d.path());
         for (const char* end : {"\\", "/"}) {
             std::string text = "stale";
             EXPECT_NE(fs.readfile(d.str() + "f.txt" + end, text), 0) << end;
             EXPECT_EQ(text, "") << end;
             EXPECT_NE(fs.writefile(d.str() + "f.txt" + end, "new"), 0) << end;
             // g.txt does not exist, so this also catches a write that drops the separator and
             // creates the file.
             EXPECT_NE(fs.writefile(d.str() + "g.txt" + end, "new"), 0) << end;
         }
         EXPECT_EQ(snapshot(d.path()), before);
     }},
    {"WriteOntoAReadOnlyFileIsDenied",
     [](const TempDir& d, Platform& fs) {
#ifdef _WIN32
         if (!readonlyholds())
             GTEST_SKIP() << "the read-only attribute stops no write here (Wine run as root)";
#endif
         d.file("locked.txt", "old");
         makereadonly(d, "locked.txt");
         auto before = snapshot(d.path());
         // Both spellings are tried, so the lookup that ignores case cannot slip past the
         // read-only check.
         for (const char* rel : {"locked.txt", "LOCKED.TXT"})
             EXPECT_EQ(fs.writefile(d.str() + rel, "x"), platform::error_access_denied) << rel;
         EXPECT_EQ(snapshot(d.path()), before);
     }},
#ifdef _WIN32
    {"ReadDeniesOthersWriteAccess",
     [](const TempDir& d, Platform& fs) {
         d.file("list.txt", "entry");
         // Another program has the list open for writing: reading it must not share that.
         HANDLE writer = CreateFileA((d.str() + "list.txt").c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
         ASSERT_NE(writer, INVALID_HANDLE_VALUE);
         std::string text;
         // The writer shares both reading and writing, so the conflict can only come from
         // readfile's own open refusing to share writing.
         EXPECT_EQ(fs.readfile(d.str() + "list.txt", text), ERROR_SHARING_VIOLATION);
         CloseHandle(writer);
         // The same read succeeds once the writer's handle is closed, which shows that the handle
         // was the cause.
         EXPECT_EQ(fs.readfile(d.str() + "list.txt", text), 0);
         EXPECT_EQ(text, "entry");
     }},
    {"WriteOntoAHiddenFile",
     [](const TempDir& d, Platform& fs) {
         d.file("hidden.act", "old");
         setattributes(d.str() + "hidden.act", 2);
         // Refused as Windows refuses to create over a hidden file, also under Wine, whose
         // own calls would write it.
         EXPECT_EQ(fs.writefile(d.str() + "hidden.act", "new"), platform::error_access_denied);
         EXPECT_EQ(d.read("hidden.act"), "old");
         EXPECT_EQ(listing(d.path()), (std::set<std::string>{"hidden.act"}));
     }},
#endif
    {"WriteFailureCodes",
     [](const TempDir& d, Platform& fs) {
         // Despite its name this is an ordinary writable file; it serves below as a parent that is
         // not a folder.
         d.file("locked.txt", "old");
         d.folder("dir");
         struct {
             std::string rel;
             int code;
         } rows[] = {
             {"dir", platform::error_access_denied},
             {"nodir\\f.txt", platform::error_path_not_found},
             {"locked.txt\\f.txt", platform::error_path_not_found},
         };
         auto before = snapshot(d.path());
         for (const auto& r : rows) EXPECT_EQ(fs.writefile(d.str() + r.rel, "x"), r.code) << r.rel;
         // For an empty path only failure is required, not a particular code.
         EXPECT_NE(fs.writefile("", "x"), 0);
         EXPECT_EQ(snapshot(d.path()), before);
     }},
#ifndef _WIN32
    {"PosixWriteFailureCodes",
     [](const TempDir& d, Platform& fs) {
         d.file("nowrite", "old");
         // Putting a new file over this one would need write permission on the folder only, so the
         // refusal has to come from the file's own mode.
         setmode(d.str() + "nowrite", 0444);
         makefifo(d.str() + "fifo");
         // The snapshot records the fifo as "<other>" from its type alone; opening it to read
         // would block, as it has no writer.
         auto before = snapshot(d.path());
         EXPECT_EQ(fs.writefile(d.str() + "nowrite", "x"), platform::error_access_denied);
         EXPECT_EQ(fs.writefile(d.str() + "fifo", "x"), platform::error_access_denied);
         // 300 bytes exceed the 255 that common file systems allow for one name.
         EXPECT_EQ(fs.writefile(d.str() + std::string(300, 'n'), "x"),
                   platform::error_filename_exced_range);
         {
             // The scope must end before the snapshot below, which needs descriptors of its own to
             // walk the folder and read files.
             DescriptorsExhausted exhausted;
             EXPECT_EQ(fs.writefile(d.str() + "new.txt", "x"), platform::error_too_many_open_files);
             std::string text;
             EXPECT_EQ(fs.readfile(d.str() + "nowrite", text), platform::error_too_many_open_files);
         }
         EXPECT_EQ(snapshot(d.path()), before);
     }},
    // A write cut short (a full disk) leaves the file as it was and no temporary; a link in
    // the file's place is replaced by the file, and what it pointed at keeps its bytes.
    {"WrittenApartAndPutInPlaceWhole",
     [](const TempDir& d, Platform& fs) {
         d.file("Marker.Act", "old line");
         d.file("outside.txt", "outside");
         makesymlink(d.str() + "outside.txt", d.str() + "linked.act");
         {
             // The text is 18 bytes, so the write cannot get past the fourth. The limit must be
             // gone before the next write, whose 6 bytes would exceed it too.
             FileSizeLimited limit(4);
             EXPECT_NE(fs.writefile(d.str() + "marker.act", "a new line, longer"), 0);
         }
         EXPECT_EQ(d.read("Marker.Act"), "old line");
         EXPECT_EQ(fs.writefile(d.str() + "linked.act", "marker"), 0);
         EXPECT_EQ(d.read("outside.txt"), "outside");
         // symlink_status does not follow links, so a link still standing here would fail the
         // check even though its target is a regular file.
         EXPECT_TRUE(std::filesystem::is_regular_file(
             std::filesystem::symlink_status(d.path() / "linked.act")));
         EXPECT_EQ(d.read("linked.act"), "marker");
         EXPECT_EQ(fs.writefile(d.str() + "marker.act", "new"), 0);
         EXPECT_EQ(d.read("Marker.Act"), "new");  // its own spelling kept
         EXPECT_EQ(listing(d.path()),
                   (std::set<std::string>{"Marker.Act", "linked.act", "outside.txt"}));
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(ReadWrite, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
