#include "platform/posix/pathtext.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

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
        for (char c : name) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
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
