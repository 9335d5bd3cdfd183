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

}  // namespace
}  // namespace vantelo::store
