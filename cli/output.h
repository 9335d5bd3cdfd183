// What the verbs print: plain lines as the bytes are, or one JSON document.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "store/settle.h"

namespace vantelo::cli {

using Json = nlohmann::ordered_json;

// A name for JSON: a string when its bytes are valid UTF-8; otherwise, so that no byte is
// lost, {"hex": its bytes in hex, "text": the name with U+FFFD for each stray byte}.
Json jsonname(std::string_view bytes);

// Writes the document to standard output, indented, with a line end.
void printjson(const Json& document);

// A name for a line of text: as its bytes are, but one that holds a control character (a
// line break would end the line) or begins with a double quote is quoted as JSON quotes a
// string, its other bytes kept.
std::string linename(std::string_view bytes);

// A count and its noun: "1 name", "2 names", "0 names".
std::string counted(std::size_t count, std::string_view noun);

// Writes one line to standard output: a console shows its characters, a file or a pipe gets
// its bytes unchanged.
void printline(std::string_view line);

// One line for a terminal of `columns` columns: broken at blanks into lines no wider than
// that, each after the first indented by four blanks, a word wider than a line broken
// where it must (never inside a character); as it is where `columns` is 0 (a file or a
// pipe, read by scripts a line at a time).
std::vector<std::string> fitlines(std::string_view line, int columns);

// Writes text to standard error the same way, after what standard output holds, so that
// the two keep their order.
void printerror(std::string_view text);

// The switches cut off that were settled (status) or would be (plan), for the JSON output:
// patch, direction, phase, finished, names, changed, kept, fails.
Json settledjson(const std::vector<store::Settled>& settled);

}  // namespace vantelo::cli
