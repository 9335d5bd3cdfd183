#include "platform/codepage.h"

#include "platform/textfile.h"

namespace vantelo::platform {

std::string filetext(std::string_view text) {
    // The code page only where its bytes read back as the text: some spell valid UTF-8
    // ("Ã©" is the two bytes of "é") or a byte-order mark, and would be read as another name.
    if (std::optional<std::string> bytes = incodepage(text); bytes && decodetext(*bytes) == text)
        return std::move(*bytes);
    // Text that opens with the mark's own character keeps it behind a mark that the reader
    // drops.
    if (text.starts_with("\xEF\xBB\xBF")) return "\xEF\xBB\xBF" + std::string(text);
    return std::string(text);
}

}  // namespace vantelo::platform
