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

// A kana: its primary weight after the script's 0x22, its diacritic weight (2: none), and
// its bytes in three of the four sections the system keeps for Japanese: size (0xc4
// small, 0xc6 full), kind (0xc4 katakana, 0xe4 hiragana), width (0xc4 half, 0xe4 full).
struct KanaWeight {
    std::uint32_t codepoint;
    std::uint8_t primary, diacritic, size, kind, width;
};
// Sorted by code point.
extern const KanaWeight kanaweights[];
extern const std::size_t kanacount;

// Ideographs from `first` on, `count` of them, weighing `weight`, `weight` + 1, ... (after
// the script's 0xfd 0xff); a weight of 0 is an ideograph the system ignores.
struct IdeographRun {
    std::uint32_t first;
    std::uint16_t weight, count;
};
// Sorted, covering U+4E00 to U+9FFF.
extern const IdeographRun ideographruns[];
extern const std::size_t ideographruncount;

}  // namespace vantelo::platform::posix
