// How a text file that a person may have edited (a patch file list, a marker) is read:
// as the editors that save it write it.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::platform {

// The file's bytes as the program's own text: UTF-16 where it opens with its byte-order
// mark (a Windows editor's "Unicode"); otherwise a leading UTF-8 byte-order mark dropped,
// the rest read as UTF-8 where it is valid UTF-8 and as the system's code page otherwise.
std::string decodetext(std::string_view bytes);

// Which UTF-16 a text's byte-order mark says it is in.
enum class Utf16 { none, little, big };
constexpr Utf16 utf16bom(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return Utf16::little;
    if (bytes.starts_with("\xFE\xFF")) return Utf16::big;
    return Utf16::none;
}

// UTF-16 bytes after their byte-order mark as UTF-8: a pair of surrogates is its code
// point, a lone surrogate its three bytes as a Windows name carries one (utf8.h), and an odd
// last byte U+FFFD.
std::string fromutf16(std::string_view bytes, Utf16 order);
// The text as UTF-16 with its byte-order mark, the way back of fromutf16(); a byte that is
// not UTF-8 becomes U+FFFD.
std::string toutf16(std::string_view text, Utf16 order);

// The bytes after a leading UTF-8 byte-order mark, all of them where there is none.
constexpr std::string_view withoutbom(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
}

}  // namespace vantelo::platform
