#include "platform/posix/mask.h"

#include <unicode/utf8.h>

#include <string>

#include "platform/posix/casefold.h"

namespace vantelo::platform::posix {

namespace {

// Characters to match one at a time: code points, or for a byte that does not start a
// valid sequence a value above every code point, so it matches only itself or "?".
std::u32string characters(std::string_view s) {
    std::u32string out;
    const auto* b = reinterpret_cast<const uint8_t*>(s.data());
    int32_t n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(b, i, n, c);
        if (c < 0) {
            i = start + 1;
            c = 0x110000 + b[start];
        }
        out += static_cast<char32_t>(c);
    }
    return out;
}

}  // namespace

bool haswildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

Mask::Mask(std::string_view mask) {
    if (mask == "*.*") mask = "*";  // the classic "every name", dotless ones included
    m_ = characters(foldname(mask));
    any_ = m_.find_first_not_of(U'*') == std::u32string::npos && !m_.empty();
}

bool Mask::matches(std::string_view name) const {
    if (any_) return true;
    const std::u32string& m = m_;
    std::u32string n = characters(foldname(name));
    // Greedy star matching with one back-up point: linear in practice, never exponential.
    std::size_t mi = 0, ni = 0, star = std::u32string::npos, mark = 0;
    while (ni < n.size()) {
        if (mi < m.size() && (m[mi] == U'?' || m[mi] == n[ni])) {
            ++mi;
            ++ni;
        } else if (mi < m.size() && m[mi] == U'*') {
            star = mi++;
            mark = ni;
        } else if (star != std::u32string::npos) {
            mi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (mi < m.size() && m[mi] == U'*') ++mi;
    return mi == m.size();
}

bool maskmatches(std::string_view mask, std::string_view name) { return Mask(mask).matches(name); }

}  // namespace vantelo::platform::posix
