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
        {std::string("a\r\n\0b", 5), {"a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(listednames(c.bytes), c.names) << c.bytes;
}

}  // namespace
}  // namespace vantelo::store
