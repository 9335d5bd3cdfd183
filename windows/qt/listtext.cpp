#include "windows/qt/listtext.h"

#include <optional>

#include "platform/textfile.h"
#include "platform/utf8.h"
#include "windows/Unit1.h"

namespace vantelo::windows::qt {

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

namespace {

// Characters that the editor's document takes for the end of a line whatever the file
// meant (the paragraph separator U+2029 and Qt's frame marks U+FDD0 and U+FDD1): a list
// holding one is shown in the code page, where no byte becomes one, so that saving it
// unchanged keeps its bytes.
bool breaksblocks(std::string_view utf8) {
    for (std::string_view c : {"\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"})
        if (utf8.find(c) != std::string_view::npos) return true;
    return false;
}

}  // namespace

QString listtotext(std::string_view bytes, ListEncoding& encoding) {
    const std::string lines = crlflines(bytes);
    // UTF-16 has no code page to fall back on.
    const bool utf16 = platform::utf16bom(lines) != platform::Utf16::none;
    QString text = fromutf8(listtext(lines, encoding, utf16 || !breaksblocks(lines)));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string texttolist(const QString& text, ListEncoding& encoding) {
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // A lone surrogate has no byte in the code page; UTF-8 gets what Qt writes for it.
    if (!lines.isValidUtf16() && encoding == ListEncoding::codepage) encoding = ListEncoding::utf8;
    const QByteArray utf8 = lines.toUtf8();
    return listbytes(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                     encoding);
}

}  // namespace vantelo::windows::qt
