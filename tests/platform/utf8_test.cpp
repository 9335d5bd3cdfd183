// Which bytes are UTF-8: every place that tells a name's or a list's encoding asks this.
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

namespace vantelo::platform {
namespace {

TEST(Utf8Test, OnlyWellFormedSequencesAreUtf8) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"last before surrogates", "\xED\x9F\xBF", true},
        {"low surrogate", "\xED\xBF\xBF", false},
        {"overlong three bytes", "\xE0\x9F\xBF", false},
        {"overlong NUL", "\xC0\x80", false},
        {"lone continuation", "a\x80", false},
        {"cut short at the end", "a\xE2\x82", false},
        {"five-byte form", "\xF8\x88\x80\x80\x80", false},
    };
    for (const Case& c : cases) EXPECT_EQ(validutf8(c.bytes), c.valid) << c.what;
}

// Each code point at the edges of the sequence lengths spelled with its bytes, and read
// back as itself.
TEST(Utf8Test, EncodesEachCodePointInItsLength) {
    const struct {
        char32_t c;
        std::string bytes;
    } rows[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<unsigned>(r.c));
        std::string out;
        appendutf8(out, r.c);
        EXPECT_EQ(out, r.bytes);
        std::size_t at = 0;
        EXPECT_EQ(nextcodepoint(out, at), r.c);
        EXPECT_EQ(at, out.size());
    }
}

}  // namespace
}  // namespace vantelo::platform
