// Win32 search masks: "*" any run, "?" any one character, letters without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::platform::posix {

bool haswildcard(std::string_view s);

// A mask prepared once for the many names of one search.
class Mask {
public:
    explicit Mask(std::string_view mask);
    // True when `name` (one path component) matches.
    bool matches(std::string_view name) const;

private:
    bool any_ = false;  // only stars: every name matches
    std::u32string m_;  // folded characters of the mask
};

// True when `name` matches `mask` (one path component each).
bool maskmatches(std::string_view mask, std::string_view name);

}  // namespace vantelo::platform::posix
