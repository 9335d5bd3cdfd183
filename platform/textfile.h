// How a text file that a person may have edited (a patch file list, a marker) is read:
// as the editors that save it write it.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::platform {

// The file's bytes as the program's own text: a leading UTF-8 byte-order mark dropped,
// the rest read as UTF-8 where it is valid UTF-8 and as the system's code page otherwise.
std::string decodetext(std::string_view bytes);

// The bytes after a leading UTF-8 byte-order mark, all of them where there is none.
constexpr std::string_view withoutbom(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
}

}  // namespace vantelo::platform
