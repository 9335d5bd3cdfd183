#include "platform/posix/pathtext.h"

#include "platform/paths.h"
#include "platform/posix/mask.h"

namespace vantelo::platform::posix {

namespace {

bool driveletter(std::string_view s) {
    if (s.size() < 2 || s[1] != ':') return false;
    char c = s[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

PathText resolvepath(std::string_view path) {
    PathText p;
    if (path.empty() || path.find('\0') != std::string_view::npos || driveletter(path)) return p;
    p.valid = true;
    p.absolute = isseparator(path.front());
    p.trailing = isseparator(path.back());
    const PathParts parts(path);
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        std::string_view part = *it;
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
        if (it.last() && !haswildcard(part)) {
            while (!part.empty() && (part.back() == '.' || part.back() == ' '))
                part.remove_suffix(1);
            if (part.empty()) continue;
        } else if (!it.last() && part.back() == '.') {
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

}  // namespace vantelo::platform::posix
