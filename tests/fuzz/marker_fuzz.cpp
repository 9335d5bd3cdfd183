// The marker read from any bytes: its one line, the path it names and its stamp, and a
// marker as the program writes it read back as written.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "store/marker.h"
#include "tests/fuzz/fuzzcheck.h"

using namespace vantelo;
using fuzz::require;

namespace {

// Their sizes also serve to cut the path back out in checkwritten().
constexpr std::string_view head = "patch activated from path:", middle = " at time:";

// The day comes before the month, in the parameters and in the text: 2009, 24, 12, 18, 5, 9 gives
// "2009-24-12--18-05-09", 20 characters.
std::string stamptext(int year, int day, int month, int hour, int minute, int second) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d--%02d-%02d-%02d", year, day, month, hour,
                  minute, second);
    return text;
}

// A day of the calendar, by the standard library's own reckoning.
bool realday(int year, int month, int day) {
    // Knows month lengths and leap years: 29 February is a day in 2024 but not in 2023. Month
    // comes before day here, unlike in stamptext().
    return std::chrono::year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

bool sametime(const platform::LocalTime& t, int year, int day, int month, int hour, int minute,
              int second) {
    return t.year == year && t.day == day && t.month == month && t.hour == hour &&
           t.minute == minute && t.second == second;
}

// Any bytes: a stamp that parses is in its ranges and spells its fields back exactly.
void checkanybytes(std::string_view bytes) {
    const store::MarkerLine line = store::readmarkerline(bytes);
    if (!line.oneline)
        require(!line.when && line.path.empty(), "a marker of many lines is not read");
    if (line.when) {
        const platform::LocalTime& t = *line.when;
        require(realday(t.year, t.month, t.day) && t.hour <= 23 && t.minute <= 59 && t.second <= 59,
                "a stamp read is a real time");
        // Line ends are no part of the stamp, so they come off before the comparison with the
        // text's end.
        std::string_view text = bytes;
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
        require(text.ends_with(std::string(middle) +
                               stamptext(t.year, t.day, t.month, t.hour, t.minute, t.second)),
                "a stamp read is the line's last words, as they are written");
    }
    // Tries each 20-byte window, the length of a stamp, from the first 64 offsets, so parsestamp()
    // also meets text that starts in mid-line. Input under 20 bytes gives no window.
    for (std::size_t at = 0; at + 20 <= bytes.size() && at < 64; ++at) {
        const std::string_view s = bytes.substr(at, 20);
        if (auto t = store::parsestamp(s))
            require(stamptext(t->year, t->day, t->month, t->hour, t->minute, t->second) == s,
                    "a stamp that parses spells its fields");
    }
}

// A marker as markactive() writes it, for a path and a time made of the input.
void checkwritten(std::string_view bytes) {
    // Seven bytes make the time, two of them the year; the rest is the path, empty when there are
    // exactly seven.
    if (bytes.size() < 7) return;
    // Unsigned, since bytes from 0x80 up could otherwise give negative fields.
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    // Each field but the year can fall just outside its range (month 0 to 13, hour 0 to 24), so
    // bad stamps are made as well as good ones. The year stays within 1601 to 9999, four digits.
    // Bytes 01 98 0C 18 12 05 09 give 1601 + 408 = 2009, month 12, day 24, 18:05:09.
    const int year = 1601 + (u[0] << 8 | u[1]) % 8399, month = u[2] % 14, day = u[3] % 33,
              hour = u[4] % 25, minute = u[5] % 61, second = u[6] % 61;
    const std::string path(bytes.substr(7));
    // A line end inside the path would split the marker, and the one-line check below would not
    // apply.
    if (path.find_first_of("\r\n") != std::string::npos) return;
    const std::string start = platform::filetext(std::string(head) + path + std::string(middle));
    const std::string stamp = stamptext(year, day, month, hour, minute, second);
    const store::MarkerLine line = store::readmarkerline(start + stamp + "\r\n");
    require(line.oneline, "a written marker is one line");
    // The path is compared as filetext() left it, since its bytes may differ from the input's. For
    // a three-byte ASCII path, start has 26 + 3 + 9 = 38 bytes, and 38 - 26 - 9 leaves 3.
    require(line.path == start.substr(head.size(), start.size() - head.size() - middle.size()),
            "a written marker names its path");
    const bool valid = month >= 1 && month <= 12 && day >= 1 && realday(year, month, day) &&
                       hour <= 23 && minute <= 59 && second <= 59;
    // Equality tests both ways: a reader that accepts 30 February fails here, and so does one that
    // refuses a real time.
    require(line.when.has_value() == valid, "a written stamp parses exactly when it is a time");
    if (valid)
        require(sametime(*line.when, year, day, month, hour, minute, second),
                "a written stamp reads back as its time");
    // Ties parsestamp() to the same verdict as readmarkerline() on one stamp.
    require(store::parsestamp(stamp).has_value() == valid, "the stamp alone parses alike");
}

}  // namespace

// The same bytes serve twice, first as a marker themselves, then as the material for a well-formed
// one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesof(data, size);
    checkanybytes(bytes);
    checkwritten(bytes);
    return 0;
}
