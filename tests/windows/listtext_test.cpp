// A list's text in the editor of every toolkit: UTF-8 where its bytes are, else the code
// page, and saved back in the encoding it came in while every character fits there.
#include "windows/listtext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/utf8.h"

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

}  // namespace
