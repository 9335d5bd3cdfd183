// A patch file list in the editor's edit control and back: the text is the characters the
// list's bytes stand for (UTF-8 where they are valid UTF-8, else the ANSI code page), and
// saving writes the encoding the list came in, as long as every character fits there.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::windows::win32 {

enum class ListEncoding { utf8, codepage };

// A byte-order mark stays, as the character U+FEFF, so that saving keeps it.
std::wstring listtotext(std::string_view bytes, ListEncoding& encoding);

// A list of the code page whose text gained a character the code page lacks is written as
// UTF-8 instead, and `encoding` says so: no character typed is lost or replaced.
std::string texttolist(std::wstring_view text, ListEncoding& encoding);

}  // namespace vantelo::windows::win32
