// The bytes of a patch file list and the text the editor shows for them. A list is shown
// as UTF-8 when its bytes are valid UTF-8 and as Windows-1252 otherwise, and written back
// in the same encoding, so that opening and saving a list unchanged keeps its bytes.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vantelo::windows::qt {

enum class ListEncoding { utf8, cp1252 };

// Valid UTF-8 only; a byte-order mark is kept as U+FEFF.
QString fromutf8(std::string_view bytes);

// All 256 bytes map to distinct characters: the five bytes that Windows-1252 leaves
// undefined stand for the C1 controls of the same value, so they survive a round trip.
QString fromcp1252(std::string_view bytes);
// False (and `out` unspecified) when a character has no Windows-1252 byte.
bool tocp1252(const QString& text, std::string& out);

// A list's bytes as editor text: line ends made CR LF, decoded, each CR LF as '\n'.
QString listtotext(std::string_view bytes, ListEncoding& encoding);

// Editor text ('\n' between lines) as list bytes, CR LF between lines. A Windows-1252
// list whose text gained a character that Windows-1252 cannot hold is written as UTF-8
// instead, and `encoding` says so: no character typed is lost or replaced.
std::string texttolist(const QString& text, ListEncoding& encoding);

}  // namespace vantelo::windows::qt
