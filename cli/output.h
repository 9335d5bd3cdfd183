// What the verbs print: plain lines as the bytes are, or one JSON document.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vantelo::cli {

using Json = nlohmann::ordered_json;

// A name for JSON: a string when its bytes are valid UTF-8; otherwise, so that no byte is
// lost, {"hex": its bytes in hex, "text": the name with U+FFFD for each stray byte}.
Json jsonname(std::string_view bytes);

// Writes the document to standard output, indented, with a line end.
void printjson(const Json& document);

// Writes one line of bytes unchanged to standard output.
void printline(std::string_view line);

}  // namespace vantelo::cli
