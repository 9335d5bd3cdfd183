// The code page of the text files the program reads and writes (patch file lists,
// markers): the system's ANSI code page (Windows-1252 for the POSIX backend). Files are
// written in it where every character fits, as every older version wrote them, and as
// UTF-8 otherwise, so that no name is lost.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantelo::platform {

// Bytes of the code page, all of them, as the program's text (UTF-8). A byte the code page
// leaves undefined stands for the character of its own value, as the system's conversion
// has it, so that every byte comes back from incodepage() as it went.
std::string fromcodepage(std::string_view bytes);

// The program's text (UTF-8; a byte that is not part of UTF-8 is a character of the code
// page already) in the code page, or nothing where a character does not fit there.
std::optional<std::string> incodepage(std::string_view text);

// The bytes to write for the text: incodepage() where it fits, else the text unchanged.
std::string filetext(std::string_view text);

}  // namespace vantelo::platform
