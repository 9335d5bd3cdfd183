// The bytes the program writes into its text files: the code page where every character
// of the text fits (as every older version wrote them), UTF-8 where one does not.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "store/marker.h"
#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

// Names in the program's text (UTF-8) and the list's bytes on disk.
struct Case {
    const char* what;
    std::vector<std::string> names;
    std::string bytes;
};

const Case cases[] = {
    {"plain", {"a.dat", "readme.txt"}, "a.dat\r\nreadme.txt\r\n"},
    {"accents fit",
     {"caf\xC3\xA9.txt", "gr\xC3\xBC\xC3\x9F\x65"},
     "caf\xE9.txt\r\ngr\xFC\xDF"
     "e\r\n"},
    {"the code page's own upper half",
     {"\xE2\x82\xAC\xC5\xA0\xC5\xB8"},
     "\x80\x8A\x9F\r\n"},  // €ŠŸ
    {"one name beyond the code page makes it UTF-8",
     {"caf\xC3\xA9.txt", "\xC5\x82\x61tka.txt"},
     "caf\xC3\xA9.txt\r\n\xC5\x82\x61tka.txt\r\n"},
    {"Cyrillic", {"\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB"}, "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\r\n"},
    {"Japanese",
     {"\xE3\x83\x91\xE3\x83\x83\xE3\x83\x81"},
     "\xE3\x83\x91\xE3\x83\x83\xE3\x83\x81\r\n"},
    // Code page bytes that would read back as other text.
    {"code page bytes that spell UTF-8", {"\xC3\x83\xC2\xA9.txt"}, "\xC3\x83\xC2\xA9.txt\r\n"},
    {"code page bytes that spell a byte-order mark",
     {"\xC3\xAF\xC2\xBB\xC2\xBFx"},
     "\xC3\xAF\xC2\xBB\xC2\xBFx\r\n"},
    {"a first name that opens with the mark's character",
     {"\xEF\xBB\xBF\xC5\x82"},
     "\xEF\xBB\xBF\xEF\xBB\xBF\xC5\x82\r\n"},
};

TEST(TextBytes, ListsInTheCodePageWhereEveryNameFits) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPlatform p;
        TempDir dir;
        store::StringList list(p);
        for (const std::string& n : c.names) list.add(n);
        list.savetofile(dir.str() + "list.txt");
        EXPECT_EQ(dir.read("list.txt"), c.bytes);
    }
}

TEST(TextBytes, MarkerInTheCodePageWhereItsPathFits) {
    struct {
        const char* folder;
        std::string written;  // how the folder's name is written into the line
    } rows[] = {
        {"Mody", "Mody"},
        {"Mody \xC3\xA9", "Mody \xE9"},
        {"Mody \xC5\x82", "Mody \xC5\x82"},
        {"\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.folder);
        TestPlatform p;
        TempDir dir;
        dir.folder(r.folder);
        store::markactive(p, dir.str() + r.folder + "\\p.act");
        std::string bytes = dir.read(std::string(r.folder) + "/p.act");
        std::string start =
            "patch activated from path:" + dir.str() + r.written + "\\p.act at time:";
        EXPECT_EQ(bytes.substr(0, start.size()), start);
        EXPECT_TRUE(bytes.ends_with("\r\n"));
    }
}

// Text that is not UTF-8 is code page text already: its bytes stay.
TEST(TextBytes, BytesOfTheCodePageStay) {
    EXPECT_EQ(platform::filetext("caf\xE9"), "caf\xE9");
    EXPECT_EQ(platform::incodepage("caf\xE9 \xC3\xA9"), std::string("caf\xE9 \xE9"));
    EXPECT_EQ(platform::incodepage("caf\xE9 \xC5\x82"), std::nullopt);
}

}  // namespace
}  // namespace vantelo::testing

namespace vantelo::testing {
namespace {

// A list an older Windows version wrote (code page bytes) names the same files as before,
// and a list written now names its files again when read back.
TEST(TextBytes, ListsOldAndNewNameTheirFiles) {
    struct {
        const char* what;
        std::string list;  // empty: the list as the program writes it now
        std::vector<std::string> files;
    } rows[] = {
        {"an older version's code page bytes",
         "caf\xE9.txt\r\n\x80.dat\r\n",
         {"caf\xC3\xA9.txt", "\xE2\x82\xAC.dat"}},
        {"written now, in the code page", "", {"caf\xC3\xA9.txt", "\xE2\x82\xAC.dat"}},
        {"written now, UTF-8", "", {"caf\xC3\xA9.txt", "\xC5\x82\x61tka.txt"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        GameFolder g;
        store::StringList names(g.p);
        for (const std::string& f : r.files) {
            g.patchfile(f);
            names.add(f);
        }
        g.patchfile("unlisted.txt");
        if (r.list.empty())
            names.savetofile(g.patch() + "\\patchfilelist.txt");
        else
            g.list(r.list);
        g.run(store::Direction::on);
        for (const std::string& f : r.files) EXPECT_TRUE(g.intarget(f)) << f;
        EXPECT_FALSE(g.intarget("unlisted.txt"));
    }
}

}  // namespace
}  // namespace vantelo::testing
