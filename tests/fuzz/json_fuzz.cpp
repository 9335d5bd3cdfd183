// The JSON that vantelo-cli prints, whatever the names' bytes (cut from the input at NUL):
// the document parses, a name of valid UTF-8 comes back as its string, and any other as
// its bytes in hex beside its text with U+FFFD for each stray byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "platform/utf8.h"
#include "tests/fuzz/fuzzcheck.h"

using namespace vantelo;
using fuzz::require;

namespace {

int hexdigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The name's bytes from its JSON, by either form.
void checkname(const nlohmann::json& j, const std::string& bytes) {
    if (j.is_string()) {
        require(platform::validutf8(bytes), "only a name of valid UTF-8 is a string");
        require(j.get<std::string>() == bytes, "a string is the name's bytes");
        return;
    }
    require(!platform::validutf8(bytes), "a name of valid UTF-8 is a string");
    require(j.is_object() && j.size() == 2 && j.contains("hex") && j.contains("text"),
            "any other name is its hex and its text");
    const std::string hex = j["hex"].get<std::string>(), text = j["text"].get<std::string>();
    require(hex.size() == 2 * bytes.size(), "two hex digits a byte");
    std::string back;
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        const int high = hexdigit(hex[at]), low = hexdigit(hex[at + 1]);
        require(high >= 0 && low >= 0, "hex digits, lower case");
        back += static_cast<char>(high << 4 | low);
    }
    require(back == bytes, "the hex is the name's bytes");
    require(platform::validutf8(text), "the text is valid UTF-8");
    // Each well-formed sequence is kept and each stray byte is one U+FFFD, in order.
    std::string expected;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        if (platform::nextcodepoint(bytes, at))
            expected.append(bytes, start, at - start);
        else
            expected += "\xEF\xBF\xBD", ++at;
    }
    require(text == expected, "the text keeps the characters and marks each stray byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Named from views into the input, so that a reader running past its end is caught.
    const std::vector<std::string_view> views = fuzz::pieceviews(fuzz::bytesof(data, size), '\0');
    const std::vector<std::string> names(views.begin(), views.end());
    // A document of the verbs' shape: names as values, in lists and in objects.
    cli::Json entries = cli::Json::array();
    for (std::string_view n : views)
        entries.push_back({{"name", cli::jsonname(n)}, {"also_active", {cli::jsonname(n)}}});
    const cli::Json document{{"patch", cli::jsonname(views.front())}, {"entries", entries}};
    // As printjson() writes it.
    const std::string text = document.dump(2);
    require(platform::validutf8(text), "the document is UTF-8");
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    require(!parsed.is_discarded(), "the document parses");
    checkname(parsed["patch"], names.front());
    require(parsed["entries"].size() == names.size(), "one entry a name");
    for (std::size_t i = 0; i < names.size(); ++i) {
        checkname(parsed["entries"][i]["name"], names[i]);
        checkname(parsed["entries"][i]["also_active"][0], names[i]);
    }
    return 0;
}
