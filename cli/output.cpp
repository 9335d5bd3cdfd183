#include "cli/output.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/utf8.h"

namespace vantelo::cli {

Json jsonname(std::string_view bytes) {
    if (platform::validutf8(bytes)) return std::string(bytes);
    static const char digits[] = "0123456789abcdef";
    std::string hex, text;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        if (platform::nextcodepoint(bytes, at)) {
            text.append(bytes.substr(start, at - start));
        } else {
            text += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return Json{{"hex", hex}, {"text", text}};
}

void printjson(const Json& document) {
    std::string text = document.dump(2);
    text += '\n';
    platform::writetext(stdout, text);
}

std::string linename(std::string_view bytes) {
    auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    bool quoted = bytes.starts_with('"');
    for (unsigned char c : bytes) quoted = quoted || control(c);
    if (!quoted) return std::string(bytes);
    static const char digits[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : bytes) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (control(c)) {
                out += "\\u00";
                out += digits[c >> 4];
                out += digits[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

void printline(std::string_view line) {
    std::string text(line);
    text += '\n';
    platform::writetext(stdout, text);
}

void printerror(std::string_view text) {
    std::fflush(stdout);
    platform::writetext(stderr, text);
    std::fflush(stderr);
}

}  // namespace vantelo::cli
