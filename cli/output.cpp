#include "cli/output.h"

#include "store/texts.h"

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

Json settledjson(const std::vector<store::Settled>& settled) {
    Json out = Json::array();
    for (const store::Settled& s : settled) {
        Json kept = Json::array(), fails = Json::array();
        for (const std::string& k : s.kept) kept.push_back(jsonname(k));
        for (std::size_t i = 0; i < s.fails.size(); ++i)
            fails.push_back(Json{{"name", jsonname(s.fails[i])},
                                 {"reason", store::words(s.reasons[i])}});
        const char* phase = s.phase == store::JournalPhase::preparing    ? "preparing"
                            : s.phase == store::JournalPhase::committing ? "committing"
                                                                         : "dropping";
        out.push_back(Json{{"patch", jsonname(s.patch)},
                           {"direction", s.direction == store::Direction::on ? "on" : "off"},
                           {"phase", s.unreadable ? Json() : Json(phase)},
                           {"finished", s.finished},
                           {"unreadable", s.unreadable},
                           {"names", s.names},
                           {"changed", s.changed},
                           {"kept", std::move(kept)},
                           {"fails", std::move(fails)}});
    }
    return out;
}

}  // namespace vantelo::cli
