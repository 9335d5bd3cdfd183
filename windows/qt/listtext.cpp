#include "windows/qt/listtext.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/utf8.h"
#include "windows/Unit1.h"

namespace vantelo::windows::qt {
namespace {

// Windows-1252 bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<unsigned char> cp1252byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < high.size(); ++i)
        if (high[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

}  // namespace

QString fromutf8(std::string_view bytes) {
    // Not QString::fromUtf8: it drops a leading byte-order mark, which would then be lost
    // on saving.
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        std::optional<char32_t> cp = platform::nextcodepoint(bytes, i);
        if (!cp) {
            text += QChar(QChar::ReplacementCharacter);
            ++i;
        } else if (*cp >= 0x10000) {
            text += QChar(QChar::highSurrogate(*cp));
            text += QChar(QChar::lowSurrogate(*cp));
        } else {
            text += QChar(static_cast<char16_t>(*cp));
        }
    }
    return text;
}

QString fromcp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        text += QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t{b});
    }
    return text;
}

bool tocp1252(const QString& text, std::string& out) {
    out.clear();
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        std::optional<unsigned char> b = cp1252byte(c.unicode());
        if (!b) return false;
        out += static_cast<char>(*b);
    }
    return true;
}

namespace {

// Characters that the editor's document takes for the end of a line whatever the file
// meant (the paragraph separator U+2029 and Qt's frame marks U+FDD0 and U+FDD1): a list
// holding one is shown as Windows-1252, where no byte becomes one, so that saving it
// unchanged keeps its bytes.
bool breaksblocks(std::string_view utf8) {
    for (std::string_view c : {"\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"})
        if (utf8.find(c) != std::string_view::npos) return true;
    return false;
}

}  // namespace

QString listtotext(std::string_view bytes, ListEncoding& encoding) {
    std::string lines = crlflines(bytes);
    encoding = platform::validutf8(lines) && !breaksblocks(lines) ? ListEncoding::utf8
                                                                  : ListEncoding::cp1252;
    QString text = encoding == ListEncoding::utf8 ? fromutf8(lines) : fromcp1252(lines);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string texttolist(const QString& text, ListEncoding& encoding) {
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    std::string bytes;
    if (encoding == ListEncoding::cp1252 && tocp1252(lines, bytes)) return bytes;
    encoding = ListEncoding::utf8;
    QByteArray utf8 = lines.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace vantelo::windows::qt
