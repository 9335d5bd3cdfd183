// The case folding that lets names be found whatever their case, as Windows finds them.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::platform::posix {

// Unicode simple case folding for valid UTF-8; anything else is code page 1252 text,
// lowered as that code page lowers it.
std::string foldname(std::string_view name);

}  // namespace vantelo::platform::posix
