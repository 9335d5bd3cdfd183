// UTF-8 as the program reads it: well-formed sequences only (no overlong forms, no
// surrogates, nothing above U+10FFFF), so that every place that asks whether a name is
// UTF-8 gets one answer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantelo::platform {

// The code point of the sequence at `at`, moving `at` past it; nothing, and `at` where it
// was, when no well-formed sequence starts there.
std::optional<char32_t> nextcodepoint(std::string_view bytes, std::size_t& at);

bool validutf8(std::string_view bytes);

// Appends the code point's UTF-8 sequence. A surrogate gets the three bytes its value
// spells, which is how a lone one in a Windows name is carried inside.
void appendutf8(std::string& out, char32_t c);

}  // namespace vantelo::platform
