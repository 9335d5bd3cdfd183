#include "platform/posix/pathtext.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/posix/mask.h"

namespace vantelo::platform::posix {

namespace {

bool separator(char c) { return c == '/' || c == '\\'; }

bool driveletter(std::string_view s) {
    if (s.size() < 2 || s[1] != ':') return false;
    char c = s[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

PathText resolvepath(std::string_view path) {
    PathText p;
    if (path.empty() || path.find('\0') != std::string_view::npos || driveletter(path))
        return p;
    p.valid = true;
    p.absolute = separator(path.front());
    p.trailing = separator(path.back());
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && separator(path[i])) ++i;
        std::size_t start = i;
        while (i < path.size() && !separator(path[i])) ++i;
        std::string_view part = path.substr(start, i - start);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!p.parts.empty())
                p.parts.pop_back();
            else if (!p.absolute)
                ++p.up;  // the real parent of the current folder; "/.." is "/"
            continue;
        }
        // Names Windows takes for another: the last part loses all its trailing dots and
        // spaces ("dot." is "dot", "..." the folder itself), a part before it one trailing
        // dot. A mask keeps them, as they mean something to its matching.
        if (i == path.size() && !haswildcard(part)) {
            while (!part.empty() && (part.back() == '.' || part.back() == ' '))
                part.remove_suffix(1);
            if (part.empty()) continue;
        } else if (i < path.size() && part.back() == '.') {
            part.remove_suffix(1);
            // "..." is neither a name nor the parent to Windows.
            if (part == "..") return PathText{};
        }
        p.parts.emplace_back(part);
    }
    return p;
}

// Characters are pushed, not assigned from literals: g++ 12 at -O3 warns falsely of
// overlapping copies on the assignment.
std::string foldertext(const PathText& p, std::size_t count) {
    std::string s;
    if (p.absolute) s.push_back('/');
    for (int i = 0; i < p.up; ++i) s += "../";
    for (std::size_t i = 0; i < count && i < p.parts.size(); ++i) {
        s += p.parts[i];
        s += '/';
    }
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    if (s.empty()) s.push_back('.');
    return s;
}

std::string childtext(const std::string& folder, std::string_view name) {
    std::string s = folder;
    if (s.back() != '/') s += '/';
    s += name;
    return s;
}

namespace {

// Lower case of code page 1252 text: the capitals A-Z, 0xC0 to 0xDE but the sign 0xD7,
// and the four of 0x8A to 0x9F (Š Œ Ž Ÿ).
char cp1252lower(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 16);
    if (c == 0x9F) return static_cast<char>(0xFF);
    return static_cast<char>(c);
}

}  // namespace

bool validutf8(std::string_view s) {
    const auto* b = reinterpret_cast<const uint8_t*>(s.data());
    int32_t n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(b, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

std::string foldname(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    if (!validutf8(name)) {
        for (char c : name) out += cp1252lower(static_cast<unsigned char>(c));
        return out;
    }
    const auto* b = reinterpret_cast<const uint8_t*>(name.data());
    int32_t n = static_cast<int32_t>(name.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(b, i, n, c);
        c = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        char buf[U8_MAX_LENGTH];
        int32_t len = 0;
        UBool error = false;
        U8_APPEND(reinterpret_cast<uint8_t*>(buf), len, U8_MAX_LENGTH, c, error);
        (void)error;  // a folded code point always fits
        out.append(buf, static_cast<std::size_t>(len));
    }
    return out;
}

}  // namespace vantelo::platform::posix
