#include <gtest/gtest.h>

#include "store/patchfilelist.h"

namespace vantelo::store {
namespace {

TEST(PatchFileList, ReadsEntriesExactlyAsWritten) {
    using V = std::vector<std::string>;
    struct Case {
        std::string bytes;
        V entries;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {" x \r\nX\r\nx\r\nx", {" x ", "X", "x", "x"}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},  // the text ends at the first NUL
        {std::string("\0a", 2), {}},
        {"\xEF\xBB\xBFrb.vol\r\n", {"\xEF\xBB\xBFrb.vol"}},
        {"sub\\x.dll\r\n..\\y", {"sub\\x.dll", "..\\y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(parsefilelist(c.bytes), c.entries) << c.bytes;
}

// As a switch takes them: a byte-order mark is no part of the first name, blank lines
// name no file, and bytes that are not UTF-8 are the code page's.
TEST(PatchFileList, ListedNamesAreReadAsTheEditorWroteThem) {
    using V = std::vector<std::string>;
    const std::string cafe = "caf\xC3\xA9.dat";  // the program's own text: UTF-8 on both systems
    struct Case {
        std::string bytes;
        V names;
    } cases[] = {
        {"\xEF\xBB\xBFrb.vol\r\nb\r\n", {"rb.vol", "b"}},
        {"\xEF\xBB\xBF", {}},
        {"a\r\n\r\n\r\nb\r\n\r\n", {"a", "b"}},
        {"\r\n\n", {}},
        {" \r\n", {" "}},  // a space is a name's, as the critical test has it
        {"caf\xC3\xA9.dat\r\n", {cafe}},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9.dat",
         {cafe}},
        {"caf\xE9.dat\r\n", {cafe}},
        // UTF-16 after its byte-order mark, as a Windows editor saves "Unicode".
        {std::string("\xFF\xFE"
                     "a\0\r\0\n\0b\0",
                     10),
         {"a", "b"}},
        {std::string("\xFE\xFF\0a\0\r\0\n\0b", 10), {"a", "b"}},
        {std::string("\xFF\xFE"
                     "c\0"
                     "a\0"
                     "f\0\xE9\0\r\0\n\0",
                     14),
         {"caf\xC3\xA9"}},
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), {"\xF0\x9F\x98\x80"}},  // a pair
        {std::string("\xFF\xFE"
                     "a\0\r\0\n\0\0\xD8",
                     10),
         {"a", "\xED\xA0\x80"}},  // lone
        {std::string("\xFF\xFE"
                     "a\0b",
                     5),
         {"a\xEF\xBF\xBD"}},  // an odd last byte
    };
    for (const auto& c : cases) EXPECT_EQ(listednames(c.bytes, "l"), c.names) << c.bytes;
}

// A NUL that no text list holds is told with the list and its line, never taken as the
// end of the list.
TEST(PatchFileList, ANulIsToldWithItsLine) {
    struct Case {
        std::string bytes;
        std::size_t line;
    } cases[] = {
        {std::string("a\r\n\0b", 5), 2},
        {std::string("\0a", 2), 1},
        {std::string("a\rb\nc\r\nd\0", 10), 4},
        {std::string("a\0\r\0\n\0b\0", 8), 1},  // UTF-16 without its byte-order mark
        {std::string("\xFF\xFE"
                     "a\0\r\0\n\0\0\0",
                     10),
         2},  // a NUL character
        {std::string("\xEF\xBB\xBF"
                     "a\n\nb\0",
                     8),
         3},
    };
    for (const auto& c : cases) {
        try {
            listednames(c.bytes, "P\\patchfilelist.txt");
            ADD_FAILURE() << "no error for " << c.bytes;
        } catch (const ListNulError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot read file P\\patchfilelist.txt: line " +
                                                 std::to_string(c.line) +
                                                 " holds a NUL byte (not a text list)");
        }
    }
}

}  // namespace
}  // namespace vantelo::store
