/*
 * Cuts a list's text into entries; listednames() decodes it first, refuses a NUL and drops the
 * empty entries that parsefilelist() keeps.
 */
#include "store/patchfilelist.h"

#include <algorithm>

#include "platform/textfile.h"

namespace vantelo::store {

std::vector<std::string> parsefilelist(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> entries;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = bytes.size();
        entries.emplace_back(bytes.substr(at, end - at));
        at = end;
        // CR is tested before LF, so CR LF ends one entry, but LF CR ends two, the second empty.
        if (at < bytes.size() && bytes[at] == '\r') ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
    }
    return entries;
}

std::vector<std::string> listednames(std::string_view bytes, const std::string& path) {
    const std::string text = platform::decodetext(bytes);
    if (std::size_t nul = text.find('\0'); nul != std::string::npos)
        // Its line: that of a name standing in its place.
        throw ListNulError(path, parsefilelist(text.substr(0, nul) + "x").size());
    std::vector<std::string> names = parsefilelist(text);
    names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
    return names;
}

}  // namespace vantelo::store
