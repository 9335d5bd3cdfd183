// JSON for names that are not UTF-8: no byte lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/output.h"
#include "platform/utf8.h"

namespace vantelo::cli {
namespace {

TEST(JsonNameTest, UTF8StaysAStringOtherBytesKeepEveryByte) {
    EXPECT_EQ(jsonname("sky.cfg"), Json("sky.cfg"));
    EXPECT_EQ(jsonname("h\xC3\xA9t\xE2\x82\xAC\xF0\x9F\x8E\xAE"),
              Json("h\xC3\xA9t\xE2\x82\xAC\xF0\x9F\x8E\xAE"));
    EXPECT_EQ(jsonname(""), Json(""));
    struct Case {
        std::string bytes;
        const char* hex;
        const char* text;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         "61ff62",
         "a\xEF\xBF\xBD"
         "b"},
        {"caf\xE9", "636166e9", "caf\xEF\xBF\xBD"},                          // Windows-1252
        {"\xC0\xAF", "c0af", "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // overlong "/"
        {"\xED\xA0\x80", "eda080", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80", "f4908080",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"\xC3", "c3", "\xEF\xBF\xBD"},                        // cut short
        {std::string("a\0b", 3), "610062", nullptr},           // valid, stays a string
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        Json j = jsonname(c.bytes);
        if (!c.text) {
            EXPECT_EQ(j, Json(c.bytes));
            continue;
        }
        EXPECT_EQ(j, (Json{{"hex", c.hex}, {"text", c.text}}));
        EXPECT_NO_THROW((void)j.dump());
    }
}

// A status line for a terminal: no line wider than it, words whole where they fit,
// a name wider than a line cut between characters; a pipe's line as it is.
TEST(FitLinesTest, NoLineWiderThanTheTerminal) {
    using L = std::vector<std::string>;
    struct Case {
        std::string line;
        int columns;
        L lines;
    } cases[] = {
        {"a.act  turned on 2004; folder a present", 0, {"a.act  turned on 2004; folder a present"}},
        {"a.act  turned on 2004; folder a present",
         39,
         {"a.act  turned on 2004; folder a present"}},
        {"a.act  turned on 2004; folder a present",
         20,
         {"a.act  turned on", "    2004; folder a", "    present"}},
        {"x  abcdefghijklmnop", 10, {"x", "    abcdef", "    ghijkl", "    mnop"}},
        // Four two-byte letters fill a line of four: columns count characters.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         5,
         {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "    \xC3\xA9"}},
        {"one two", 3, {"one two"}},  // no room beside the indent: as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " @" + std::to_string(c.columns));
        const L got = fitlines(c.line, c.columns);
        EXPECT_EQ(got, c.lines);
        if (c.columns > 4)
            for (const std::string& l : got) {
                std::size_t chars = 0;
                for (unsigned char ch : l) chars += (ch & 0xC0) != 0x80;
                EXPECT_LE(chars, static_cast<std::size_t>(c.columns)) << l;
            }
    }
}

// A name on a line of plan: as it is, unless a line break or another control character
// would break the line (or a leading quote would read as one of ours): then quoted as JSON
// quotes it, and a quoted UTF-8 name is what JSON would make of it.
TEST(LineNameTest, OnlyANameThatWouldBreakItsLineIsQuoted) {
    struct Case {
        std::string bytes, line;
    };
    const Case cases[] = {
        {"sky.cfg", "sky.cfg"},
        {"sub\\x \"y\".dat", "sub\\x \"y\".dat"},
        {"caf\xE9", "caf\xE9"},
        {"a\nb", "\"a\\nb\""},
        {"a\r\nb.dat", "\"a\\r\\nb.dat\""},
        {"sub\\\tx\"", "\"sub\\\\\\tx\\\"\""},
        {std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001f\\u007f\""},
        {"\"q\"", "\"\\\"q\\\"\""},
        {"h\xC3\xA9\n\xE2\x82\xAC", "\"h\xC3\xA9\\n\xE2\x82\xAC\""},
        {"caf\xE9\n", "\"caf\xE9\\n\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(linename(c.bytes), c.line);
        if (c.line != c.bytes && platform::validutf8(c.bytes)) {
            EXPECT_EQ(Json::parse(c.line), Json(c.bytes));
        }
    }
}

}  // namespace
}  // namespace vantelo::cli
