// Names that Windows keeps for its devices. A path whose last part is one of them opens the
// device, not a file of that name, so no path can name such a file: both backends pass it
// over in searches and refuse it in every file operation. The reading is the one Win32
// path handling under Wine gives: the part before the first dot (less a colon just before
// it) less its trailing spaces, compared without regard to case; the console's CONIN$ and
// CONOUT$ are devices too.
#pragma once

#include <string_view>

namespace vantelo::platform {

constexpr bool isdevicename(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    if (stem.size() < name.size() && !stem.empty() && stem.back() == ':') stem.remove_suffix(1);
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    auto is = [&stem](std::string_view word) {
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = stem[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (stem.size() == 3) return is("CON") || is("PRN") || is("AUX") || is("NUL");
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9') return is("COM") || is("LPT");
    if (stem.size() == 6) return is("CONIN$");
    if (stem.size() == 7) return is("CONOUT$");
    return false;
}

// The last part of the path is a device name. As Win32 reads a path: trailing colons are
// dropped, and a drive colon ("C:con") ends the text before the name, where one before a
// dot ("nul:.txt") does not.
constexpr bool namesdevice(std::string_view path) {
    while (!path.empty() && path.back() == ':') path.remove_suffix(1);
    std::size_t start = path.size();
    for (; start > 0; --start) {
        char c = path[start - 1];
        if (c == '\\' || c == '/') break;
        if (c == ':' && (start == path.size() || path[start] != '.')) break;
    }
    return isdevicename(path.substr(start));
}

}  // namespace vantelo::platform
