// The temporaries that a copy or a whole-file write fills before putting them in place, as
// both backends name and make them: a name of the program's own shape, which a later run's
// sweep knows, made fresh in the target's folder. Which run a name belongs to each backend
// spells its own way (posix/temporaries.h, win32/temporaries.h).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace vantelo::platform {

// Every temporary's name starts so; the sweep takes no other name.
inline constexpr std::string_view temporaryprefix = ".vantelo-tmp-";

// Names tried for a fresh temporary before it is given up, each found taken.
inline constexpr int temporarytries = 100;

// How many letters and digits end a temporary's name.
inline constexpr std::size_t temporarytail = 12;

// The prefix, the run's own text, "-", then temporarytail letters and digits drawn from
// `random`, so that the temporaries of one run differ.
inline std::string temporaryname(std::string_view run, std::mt19937_64& random) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s(temporaryprefix);
    s += run;
    s += '-';
    for (std::size_t i = 0; i < temporarytail; ++i) s += digits[random() % 36];
    return s;
}

// Takes the prefix and the random tail off a temporary's name, leaving its run; false, with
// the name as it was, for a name of any other shape. A player's file that only begins like
// one (".vantelo-tmp-1-notes.txt") is no temporary.
constexpr bool droptemporary(std::string_view& name) {
    if (!name.starts_with(temporaryprefix) ||
        name.size() < temporaryprefix.size() + temporarytail + 1)
        return false;
    std::string_view tail = name.substr(name.size() - temporarytail);
    for (char c : tail)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    if (name[name.size() - temporarytail - 1] != '-') return false;
    name = name.substr(temporaryprefix.size(),
                       name.size() - temporaryprefix.size() - temporarytail - 1);
    return true;
}

// Reads a number without leading zeros of at most `most` digits, in decimal or (`base` 16)
// lower-case hexadecimal, from the front of `text`; false, `text` as it was, where there is
// none. Exactly `most` digits are wanted where `exact`, leading zeros then allowed.
constexpr bool takenumber(std::string_view& text, unsigned base, std::size_t most, bool exact,
                          std::uint64_t& value) {
    value = 0;
    std::size_t i = 0;
    for (; i < text.size() && i < most; ++i) {
        const char c = text[i];
        const unsigned digit = c >= '0' && c <= '9'                 ? unsigned(c - '0')
                               : base == 16 && c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                                                                    : base;
        if (digit >= base) break;
        value = value * base + digit;
    }
    if (i == 0 || (exact ? i != most : (text[0] == '0' && i > 1))) return false;
    text.remove_prefix(i);
    return true;
}

// Makes a fresh temporary: `create` is given each name `name()` makes in turn and makes a
// new file of it, failing with error_file_exists where one is there already, until a file
// is made, the making fails for another reason, or temporarytries names are taken.
template <class Name, class Create>
Status freshtemporary(Name name, Create create) {
    for (int tries = 0; tries < temporarytries; ++tries) {
        Status made = create(name());
        if (made != error_file_exists) return made;
    }
    return error_file_exists;
}

}  // namespace vantelo::platform
