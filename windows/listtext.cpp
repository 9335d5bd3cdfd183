#include "windows/listtext.h"

#include <optional>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace vantelo::windows {

std::string listtext(std::string_view bytes, ListEncoding& encoding, bool utf8) {
    if (utf8 && platform::validutf8(bytes)) {
        encoding = ListEncoding::utf8;
        return std::string(bytes);
    }
    encoding = ListEncoding::codepage;
    return platform::fromcodepage(bytes);
}

std::string listbytes(std::string_view text, ListEncoding& encoding) {
    if (encoding == ListEncoding::codepage) {
        if (std::optional<std::string> bytes = platform::incodepage(text)) return *bytes;
        encoding = ListEncoding::utf8;
    }
    return std::string(text);
}

}  // namespace vantelo::windows
