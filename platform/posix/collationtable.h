// The weights of Windows' word sort for the characters of code page 1252.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantelo::platform::posix {

// A character's part in a sort key. `primaries` pairs of `primary` (0 to 2: a letter that
// expands, such as "ae" for U+00E6, has two); the diacritic and case weights go with the
// first pair, 2 meaning none. A character without primaries whose `special` is non-zero
// is one that counts only between names otherwise alike (hyphen, apostrophe, control
// characters); without either it is ignored.
struct CharWeight {
    std::uint32_t codepoint;
    std::uint8_t primaries;
    std::uint8_t primary[4];
    std::uint8_t diacritic;
    std::uint8_t casew;
    std::uint8_t special[2];
};

extern const CharWeight cp1252weights[256];

// The same for the letters beyond the code page in U+0100 to U+04FF that the system
// weighs as one character, sorted by code point.
extern const CharWeight extendedweights[];
extern const std::size_t extendedcount;

}  // namespace vantelo::platform::posix
