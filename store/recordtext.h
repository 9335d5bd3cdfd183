// The text of the program's own hidden records (the journal of a switch, the record of
// kept files): CR LF lines of a word and its fields, with names %-escaped so that any byte
// but NUL goes through.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantelo::store {

// The few bytes that would break a line or a field written as %XX.
std::string escape(std::string_view text);
// The same appended in place, so that a record of many names is made once at its size.
void escape(std::string& out, std::string_view text);
// The length of `text` once escaped.
std::size_t escapedsize(std::string_view text);
// The text escape() wrote; nothing for a broken escape.
std::optional<std::string> unescape(std::string_view text);

// Takes the next line off `text` (ended by CR LF); false when none is left whole.
bool takeline(std::string_view& text, std::string_view& line);
// "word rest": the rest after the word and one space.
bool field(std::string_view line, std::string_view word, std::string_view& rest);
// Takes the next tab-separated field off `fields`, unescaped; nothing where none is left or
// it does not unescape.
std::optional<std::string> takefield(std::string_view& fields);

}  // namespace vantelo::store
