// The temporaries that a copy or a whole-file write fills before putting them in place, as
// both backends name and make them: a name of the program's own shape, which a later run's
// sweep knows, made fresh in the target's folder. Which run a name belongs to each backend
// spells its own way (posix/temporaries.h, win32/temporaries.h).
#pragma once

#include <random>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace vantelo::platform {

// Every temporary's name starts so; the sweep takes no other name.
inline constexpr std::string_view temporaryprefix = ".vantelo-tmp-";

// Names tried for a fresh temporary before it is given up, each found taken.
inline constexpr int temporarytries = 100;

// The prefix, the run's own text, "-", then twelve letters and digits drawn from `random`,
// so that the temporaries of one run differ.
inline std::string temporaryname(std::string_view run, std::mt19937_64& random) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s(temporaryprefix);
    s += run;
    s += '-';
    for (int i = 0; i < 12; ++i) s += digits[random() % 36];
    return s;
}

// Takes the prefix off a temporary's name, leaving its run and random tail; false, with the
// name as it was, for a name of any other shape.
constexpr bool dropprefix(std::string_view& name) {
    if (!name.starts_with(temporaryprefix)) return false;
    name.remove_prefix(temporaryprefix.size());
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
