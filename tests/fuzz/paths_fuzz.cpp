// Path text resolved as the POSIX backend walks it: a folder and a name under it, cut from
// the input at its first NUL. A name with no ".." part never leads above its folder (as
// the store writes one, ending in a separator), and what is resolved holds no part that
// the disk would read as a step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "platform/posix/pathtext.h"
#include "tests/fuzz/fuzzcheck.h"

using namespace vantelo;
using fuzz::require;
using platform::posix::PathText;
using platform::posix::resolvepath;

namespace {

bool hasdotdot(std::string_view name) {
    for (std::string_view part : platform::PathParts(name))
        if (part == "..") return true;
    return false;
}

void checkparts(const PathText& p) {
    if (!p.valid) return;
    require(p.up >= 0 && (!p.absolute || p.up == 0), "an absolute path climbs nowhere");
    for (const std::string& part : p.parts) {
        require(!part.empty() && part != "." && part != "..", "no part is a step");
        require(part.find_first_of("\\/") == std::string::npos, "no part holds a separator");
        require(part.find('\0') == std::string::npos, "no part holds a NUL");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesof(data, size);
    const std::size_t cut = bytes.find('\0');
    if (cut == std::string_view::npos) {
        checkparts(resolvepath(bytes));
        return 0;
    }
    const std::string base(bytes.substr(0, cut));
    const std::string name(bytes.substr(cut + 1));
    const PathText folder = resolvepath(base + "\\"), joined = resolvepath(base + "\\" + name);
    checkparts(folder);
    checkparts(joined);
    if (!folder.valid || !joined.valid || hasdotdot(name)) return 0;
    require(joined.absolute == folder.absolute && joined.up == folder.up,
            "a name under a folder starts where the folder does");
    // A last part of letters and digits alone is a name as written, whatever came before.
    const std::string_view last = platform::lastpart(name);
    if (!last.empty() && std::all_of(last.begin(), last.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        }))
        require(!joined.parts.empty() && joined.parts.back() == last,
                "a plain last part is the name as written");
    require(joined.parts.size() >= folder.parts.size() &&
                std::equal(folder.parts.begin(), folder.parts.end(), joined.parts.begin()),
            "a name under a folder never leads above it");
    return 0;
}
