/*
 * Converts a list's bytes to editor text and back. The encoding listtext() sets must be kept and
 * handed to listbytes() on saving, which may itself change it to UTF-8.
 */
#include "windows/listtext.h"

#include <optional>

#include "platform/codepage.h"
#include "platform/textfile.h"
#include "platform/utf8.h"
#include "windows/Unit1.h"

namespace vantelo::windows {

std::string listtext(std::string_view bytes, ListEncoding& encoding, bool utf8) {
    if (const platform::Utf16 order = platform::utf16bom(bytes); order != platform::Utf16::none) {
        encoding = order == platform::Utf16::big ? ListEncoding::utf16big
                                                 : ListEncoding::utf16little;
        // The two bytes of the mark are skipped: FF FE 41 00 becomes "A".
        return crlflines(platform::fromutf16(bytes.substr(2), order));
    }
    if (utf8 && platform::validutf8(bytes)) {
        encoding = ListEncoding::utf8;
        return std::string(bytes);
    }
    encoding = ListEncoding::codepage;
    return platform::fromcodepage(bytes);
}

std::string listbytes(std::string_view text, ListEncoding& encoding) {
    if (encoding == ListEncoding::utf16little || encoding == ListEncoding::utf16big)
        return platform::toutf16(text, encoding == ListEncoding::utf16big
                                           ? platform::Utf16::big
                                           : platform::Utf16::little);
    if (encoding == ListEncoding::codepage) {
        // No value means that some character has no place in the code page; the text's own UTF-8
        // is then returned below, and later saves skip this attempt.
        if (std::optional<std::string> bytes = platform::incodepage(text)) return *bytes;
        encoding = ListEncoding::utf8;
    }
    return std::string(text);
}

}  // namespace vantelo::windows
