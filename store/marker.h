// Reading an activation marker back: its one line and the time stamp in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vantelo::store {

struct MarkerLine {
    bool oneline = false;            // one line, with or without its line end
    std::string path;                // the path it names, where the line has the marker's form
    std::optional<platform::LocalTime> when;  // the stamp, where it parses
};

// "patch activated from path:M at time:T" followed by CR LF, as markactive writes it.
MarkerLine readmarkerline(std::string_view bytes);

// "yyyy-dd-mm--hh-mm-ss": day before month, every field in its range (a day that the
// month does not have does not parse, so a swapped day and month is caught where the day
// is above 12).
std::optional<platform::LocalTime> parsestamp(std::string_view stamp);

// "yyyy-mm-dd hh:mm:ss", the order a reader expects.
std::string isotime(const platform::LocalTime& t);

}  // namespace vantelo::store
