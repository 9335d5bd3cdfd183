// Text for a person on standard output and standard error. The program's text is UTF-8; a
// Windows console shows it only through its own wide call, while a file or a pipe takes
// the UTF-8 bytes as they are, on every system.
#pragma once

#include <cstdio>
#include <string_view>

namespace vantelo::platform {

// Writes the text to `stream` (stdout or stderr): to a Windows console as its characters,
// elsewhere as its bytes. What the stream buffered before is written first.
void writetext(std::FILE* stream, std::string_view text);

// The stream is a console (Windows) or a terminal (POSIX), where a person reads it.
bool isconsole(std::FILE* stream);

// How many columns the console or terminal behind the stream shows: 80 where the system
// does not say; 0 where the stream is none (a file, a pipe), which takes lines of any
// length.
int consolecolumns(std::FILE* stream);

}  // namespace vantelo::platform
