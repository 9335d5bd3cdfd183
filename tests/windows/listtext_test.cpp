// A list's text in the editor of every toolkit: UTF-8 where its bytes are, else the code
// page, and saved back in the encoding it came in while every character fits there.
#include "windows/listtext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/utf8.h"
#include "windows/Unit1.h"

namespace {

using vantelo::windows::listbytes;
using vantelo::windows::ListEncoding;
using vantelo::windows::listtext;

// Bytes 0x80..0x9F are the code page's own characters (the euro sign, quotes, dashes),
// except five it leaves undefined, which stand for the C1 control of their value, so that
// every byte survives the round trip. The other C1 controls have no byte: written as such,
// U+0080 would come back as a euro sign.
TEST(ListTextTest, TheCodePagesHighRangeRoundTrips) {
    for (int b = 0x80; b <= 0x9F; ++b) {
        SCOPED_TRACE(b);
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        const std::string byte(1, static_cast<char>(b));
        ListEncoding encoding = ListEncoding::utf8;
        const std::string text = listtext(byte, encoding);
        EXPECT_EQ(encoding, ListEncoding::codepage);
        std::size_t at = 0;
        const std::optional<char32_t> shown = vantelo::platform::nextcodepoint(text, at);
        ASSERT_TRUE(shown);
        EXPECT_EQ(at, text.size());  // one character
        EXPECT_EQ(*shown == static_cast<char32_t>(b), undefined);
        EXPECT_EQ(listbytes(text, encoding), byte);
        EXPECT_EQ(encoding, ListEncoding::codepage);
        // The C1 control of the same value.
        std::string control;
        vantelo::platform::appendutf8(control, static_cast<char32_t>(b));
        const std::string saved = listbytes(control, encoding);
        EXPECT_EQ(encoding == ListEncoding::codepage, undefined);
        EXPECT_EQ(saved, undefined ? byte : control);
    }
}

// A list a Windows editor saved as "Unicode" is shown as its characters, one line each
// (CR LF, as the editors take lines), and saved back as it came: UTF-16 in the same order
// with its byte-order mark, a character beyond the code page and a lone surrogate kept.
TEST(ListTextTest, Utf16IsShownAndSavedAsItCame) {
    struct Case {
        std::string bytes, text, saved;
        ListEncoding encoding;
    };
    using std::string;
    const Case cases[] = {
        {string("\xFF\xFE"
                "a\0\r\0\n\0\xAC\x20\r\0\n\0",
                14),
         "a\r\n\xE2\x82\xAC\r\n",
         string("\xFF\xFE"
                "a\0\r\0\n\0\xAC\x20\r\0\n\0",
                14),
         ListEncoding::utf16little},
        {string("\xFE\xFF\0a\0\r\0\n\xD8\x3D\xDE\x00", 12), "a\r\n\xF0\x9F\x98\x80",
         string("\xFE\xFF\0a\0\r\0\n\xD8\x3D\xDE\x00", 12), ListEncoding::utf16big},
        {string("\xFF\xFE"
                "a\0\n\0\0\xDC",
                8),
         "a\r\n\xED\xB0\x80",
         string("\xFF\xFE"
                "a\0\r\0\n\0\0\xDC",
                10),
         ListEncoding::utf16little},
        {string("\xFF\xFE\n\0\x0A\x01", 6), "\r\n\xC4\x8A", string("\xFF\xFE\r\0\n\0\x0A\x01", 8),
         ListEncoding::utf16little},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vantelo::windows::crlflines(c.bytes), c.bytes);
        ListEncoding encoding = ListEncoding::codepage;
        EXPECT_EQ(listtext(c.bytes, encoding), c.text);
        EXPECT_EQ(encoding, c.encoding);
        EXPECT_EQ(listbytes(c.text, encoding), c.saved);
        EXPECT_EQ(encoding, c.encoding);
    }
}

}  // namespace
