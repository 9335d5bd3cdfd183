// A patch file list in the editor's text and back, on Qt: the list's characters
// (windows/listtext.h) as the text of a QPlainTextEdit, '\n' between lines.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "windows/listtext.h"

namespace vantelo::windows::qt {

// Valid UTF-8 only; a byte-order mark is kept as U+FEFF.
QString fromutf8(std::string_view bytes);

// A list's bytes as editor text: line ends made CR LF, decoded, each CR LF as '\n'.
QString listtotext(std::string_view bytes, ListEncoding& encoding);

// Editor text ('\n' between lines) as list bytes, CR LF between lines, in the encoding
// the list came in while every character fits there.
std::string texttolist(const QString& text, ListEncoding& encoding);

}  // namespace vantelo::windows::qt
