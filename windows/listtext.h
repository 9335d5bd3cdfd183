// A patch file list in the editor and back, for every toolkit: the editor shows the
// characters the list's bytes stand for (UTF-8 where they are valid UTF-8, else the code
// page, or UTF-16 after its byte-order mark), and saving writes the encoding the list came
// in, as long as every character fits there, so that opening and saving a list unchanged
// keeps its bytes.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::windows {

enum class ListEncoding { utf8, codepage, utf16little, utf16big };

// The list's bytes as the program's text (UTF-8), and the encoding they came in. Bytes that
// are valid UTF-8 stay, a byte-order mark included, so that saving keeps it; with `utf8`
// false they are read in the code page all the same, for a toolkit whose editor would not
// keep each of their characters as it is. UTF-16 comes without its mark, its lines ending
// in CR LF (crlflines()).
std::string listtext(std::string_view bytes, ListEncoding& encoding, bool utf8 = true);

// The bytes to save for the program's text. A list of the code page whose text gained a
// character the code page lacks is written as UTF-8 instead, and `encoding` says so: no
// character typed is lost or replaced.
std::string listbytes(std::string_view text, ListEncoding& encoding);

}  // namespace vantelo::windows
