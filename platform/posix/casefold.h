// The case folding that lets names be found whatever their case, as Windows finds them.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::platform::posix {

// For valid UTF-8, each capital that is the upper case of its own small letter becomes
// that small letter, the pairs the system's name lookup holds alike; anything else is code
// page 1252 text, lowered as that code page lowers it.
std::string foldname(std::string_view name);

// What a folder finds a name by: foldname(), behind a byte that no UTF-8 holds where the
// name is not UTF-8, as its lowered bytes may spell a UTF-8 name ("\xC3\x83\xA3" lowered
// spells a katakana) and it must never be found as that other name.
std::string foldkey(std::string_view name);

}  // namespace vantelo::platform::posix
