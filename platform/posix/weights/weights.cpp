// Writes the POSIX backend's weight tables (collationtable.cpp, extendedweights.cpp,
// kanaweights.cpp) from the system's own sort keys, one character at a time, in the form
// clang-format gives them. A Windows program: weights.sh beside it builds it and runs it
// under Wine.
//   weights [FOLDER]    the three files into FOLDER (without one, the current folder)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A sort key cut into its sections: primary weights, diacritic weights, case weights, the
// sections of Japanese (size ff, repetition and length 02, kind ff, width ff) and the
// characters that count only between names otherwise alike (place and weight, 4 bytes
// each).
struct Key {
    std::string primary, diacritic, casew, japanese, special;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "weights: %s\n", why.c_str());
    std::exit(1);
}

std::string hex(unsigned v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*x", digits, v);
    return buf;
}

// The system's key of one character (user locale, case ignored), each section up to the 1
// that ends it; the key's closing 0 is not kept.
Key keyof(wchar_t c) {
    BYTE buf[256];
    int n = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, &c, 1,
                          reinterpret_cast<LPWSTR>(buf), sizeof buf, nullptr, nullptr, 0);
    if (n <= 0 || buf[n - 1] != 0) fail("no sort key for " + hex(c, 4));
    std::string k(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n - 1));
    Key key;
    std::string* sections[] = {&key.primary, &key.diacritic, &key.casew, &key.japanese};
    std::size_t at = 0;
    for (std::string* s : sections) {
        std::size_t end = k.find('\x01', at);
        if (end == std::string::npos) fail("a sort key without its sections for " + hex(c, 4));
        *s = k.substr(at, end - at);
        at = end + 1;
    }
    key.special = k.substr(at);
    return key;
}

unsigned byteat(const std::string& s, std::size_t i, unsigned none) {
    return i < s.size() ? static_cast<unsigned char>(s[i]) : none;
}

// A CharWeight's shape: up to two primary weights of two bytes, a diacritic and a case
// weight for the first only, and at most one character that counts only between names
// otherwise alike, at the first place.
bool charshape(const Key& k) {
    return k.primary.size() % 2 == 0 && k.primary.size() <= 4 && k.diacritic.size() <= 1 &&
           k.casew.size() <= 1 && k.japanese.empty() &&
           (k.special.empty() ||
            (k.special.size() == 4 && k.special.compare(0, 2, "\xff\xff") == 0));
}

std::string charrow(char32_t c, const Key& k) {
    std::string row = "{" + hex(c, 4) + ", " + std::to_string(k.primary.size() / 2) + ", {";
    for (std::size_t i = 0; i < 4; ++i) row += (i ? ", " : "") + hex(byteat(k.primary, i, 0), 2);
    row += "}, " + hex(byteat(k.diacritic, 0, 2), 2) + ", " + hex(byteat(k.casew, 0, 2), 2);
    row += ", {" + hex(byteat(k.special, 2, 0), 2) + ", " + hex(byteat(k.special, 3, 0), 2) + "}}";
    return row;
}

// Items of a braced list as clang-format lays them out (100 columns, indented by 4): as
// many columns as fit, each as wide as its widest item.
std::string columns(const std::vector<std::string>& items) {
    std::size_t n = items.size();
    if (n == 0) return "";
    std::vector<std::size_t> width;
    for (std::size_t cols = n; cols >= 1; --cols) {
        width.assign(cols, 0);
        for (std::size_t i = 0; i < n; ++i)
            width[i % cols] = std::max(width[i % cols], items[i].size() + 1);
        std::size_t line = 4 + cols - 1;
        for (std::size_t w : width) line += w;
        if (line <= 100 || cols == 1) break;
    }
    std::string out;
    std::size_t cols = width.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::string item = items[i] + ",";
        if (i % cols == 0) out += "    ";
        out += item;
        if (i % cols == cols - 1 || i == n - 1) {
            out += "\n";
        } else {
            out.append(width[i % cols] - item.size() + 1, ' ');
        }
    }
    return out;
}

// What each file says of itself; and what opens and closes each.
const char* const cp1252header =
    R"(// Windows' word-sort weights of the characters of code page 1252, one row per byte, as
// its sort keys give them for one character at a time (user locale, case ignored).
// Made by platform/posix/weights/weights.sh: edit its program, not this file.
)";
const char* const extendedheader =
    R"(// Windows' word-sort weights of the letters and signs of U+0100 to U+04FF (Latin beyond
// code page 1252, Greek, Cyrillic) as its sort keys give them for one character at a time
// (user locale, case ignored), read off the system's table under Wine. Characters whose
// key has more than this shape (a few ligatures) or no primary weight, and the combining
// marks U+0300 to U+036F, are left out: they are weighed as the characters beyond the
// tables are. Made by platform/posix/weights/weights.sh: edit its program, not this file.
)";
const char* const kanaheader =
    R"(// Windows' word-sort weights of the Japanese kana and of the CJK ideographs U+4E00 to
// U+9FFF, as its sort keys give them for one character at a time (user locale, case
// ignored), read off the system's table under Wine. The kana are those of U+3040 to U+30FF
// and U+FF61 to U+FF9F that weigh as one sound; the marks of length and repetition are
// weighed in collation.cpp. Made by platform/posix/weights/weights.sh: edit its program,
// not this file.
)";
const char* const opening = R"(#include "platform/posix/collationtable.h"

namespace vantelo::platform::posix {

)";
const char* const closing = R"(
}  // namespace vantelo::platform::posix
)";

// Every byte of the code page, as the system's conversion reads it; the five bytes it
// leaves free stand for the control characters of their own value.
std::string cp1252() {
    std::string out = cp1252header;
    out += opening;
    out += "// Indexed by the byte; row 0 is the NUL, which weighs nothing.\n"
           "const CharWeight cp1252weights[256] = {\n";
    for (unsigned b = 0; b < 256; ++b) {
        char ch = static_cast<char>(b);
        wchar_t c = 0;
        if (MultiByteToWideChar(1252, 0, &ch, 1, &c, 1) != 1)
            fail("code page 1252 has no character for byte " + hex(b, 2));
        Key k = keyof(c);
        if (!charshape(k)) fail("the key of " + hex(c, 4) + " has more than a row can hold");
        char byte[8];
        std::snprintf(byte, sizeof byte, "%02x", b);
        out += "    " + charrow(c, k) + ",  // " + byte + "\n";
    }
    out += "};\n";
    out += closing;
    return out;
}

// The letters and signs of U+0100 to U+04FF with a primary weight, of a row's shape. The
// combining marks of U+0300 to U+036F weigh as marks on the letter before them, although
// the small letters among them (U+0363 on) have a key of a row's shape.
std::string extended() {
    std::string out = extendedheader;
    out += opening;
    out += "const CharWeight extendedweights[] = {\n";
    for (char32_t c = 0x100; c <= 0x4FF; ++c) {
        if (c >= 0x300 && c <= 0x36F) continue;
        Key k = keyof(static_cast<wchar_t>(c));
        if (k.primary.empty() || !charshape(k)) continue;
        out += "    " + charrow(c, k) + ",\n";
    }
    out +=
        "};\n\n"
        "const std::size_t extendedcount = sizeof extendedweights / sizeof extendedweights[0];\n";
    out += closing;
    return out;
}

// One of the Japanese sections, up to the byte that ends it: one byte at most, the value
// that says nothing where it is empty.
bool section(const std::string& japanese, std::size_t& at, char end, unsigned none,
             unsigned& value) {
    std::size_t stop = japanese.find(end, at);
    if (stop == std::string::npos || stop - at > 1) return false;
    value = stop > at ? static_cast<unsigned char>(japanese[at]) : none;
    at = stop + 1;
    return true;
}

// A kana: one primary weight of the script 0x22, a diacritic weight at most, no case
// weight, and a byte at most in each Japanese section, none of repetition or length.
bool kanarow(char32_t c, std::string& row) {
    Key k = keyof(static_cast<wchar_t>(c));
    if (k.primary.size() != 2 || k.primary[0] != '\x22' || k.diacritic.size() > 1 ||
        !k.casew.empty() || !k.special.empty())
        return false;
    std::size_t at = 0;
    unsigned size, extra, kind, width;
    if (!section(k.japanese, at, '\xff', 0xc6, size) ||
        !section(k.japanese, at, '\x02', 0x03, extra) || extra != 0x03 ||
        !section(k.japanese, at, '\xff', 0xe4, kind) ||
        !section(k.japanese, at, '\xff', 0xe4, width) || at != k.japanese.size())
        return false;
    row = "{" + hex(c, 4) + ", " + hex(byteat(k.primary, 1, 0), 2) + ", " +
          hex(byteat(k.diacritic, 0, 2), 2) + ", " + hex(size, 2) + ", " + hex(kind, 2) + ", " +
          hex(width, 2) + "}";
    return true;
}

// The kana of the Hiragana and Katakana blocks and of the half-width forms (the marks of
// length and repetition, the voiced sound marks and the digraphs have other keys); the
// ideographs in runs, each as long as the weights count up by one or the system ignores
// them.
std::string kana() {
    std::string out = kanaheader;
    out += opening;
    std::vector<std::string> rows;
    for (char32_t c = 0x3040; c <= 0xFF9F; c = c == 0x30FF ? 0xFF61 : c + 1) {
        std::string row;
        if (kanarow(c, row)) rows.push_back(row);
    }
    out += "const KanaWeight kanaweights[] = {\n" + columns(rows) + "};\n\n";
    out += "const std::size_t kanacount = sizeof kanaweights / sizeof kanaweights[0];\n\n";
    struct Run {
        char32_t first;
        unsigned weight, count;
    };
    std::vector<Run> runs;
    for (char32_t c = 0x4E00; c <= 0x9FFF; ++c) {
        Key k = keyof(static_cast<wchar_t>(c));
        unsigned w = 0;
        if (k.primary.size() == 4 && k.primary.compare(0, 2, "\xfd\xff") == 0)
            w = byteat(k.primary, 2, 0) << 8 | byteat(k.primary, 3, 0);
        else if (!k.primary.empty())
            fail("the ideograph " + hex(c, 4) + " weighs as no ideograph");
        if (!k.diacritic.empty() || !k.casew.empty() || !k.japanese.empty() || !k.special.empty())
            fail("the ideograph " + hex(c, 4) + " has more than a primary weight");
        if (!runs.empty() &&
            (runs.back().weight == 0 ? w == 0 : w == runs.back().weight + runs.back().count))
            ++runs.back().count;
        else
            runs.push_back(Run{c, w, 1});
    }
    rows.clear();
    for (const Run& r : runs)
        rows.push_back("{" + hex(r.first, 4) + ", " + hex(r.weight, 4) + ", " +
                       std::to_string(r.count) + "}");
    out += "// Runs of ideographs whose weights count up one by one from the first; a weight of 0: "
           "ignored.\n"
           "const IdeographRun ideographruns[] = {\n" +
           columns(rows) + "};\n\n";
    out +=
        "const std::size_t ideographruncount = sizeof ideographruns / sizeof ideographruns[0];\n";
    out += closing;
    return out;
}

void write(const std::string& folder, const char* name, const std::string& text) {
    std::string path = folder + "\\" + name;
    // Binary: the files have LF line ends on every system.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0)
        fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: weights [FOLDER]\n");
        return 64;
    }
    // The tables are the default sort's; another user locale weighs some letters otherwise.
    wchar_t locale[LOCALE_NAME_MAX_LENGTH];
    if (GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH) == 0 ||
        std::wstring(locale) != L"en-US")
        fail("the user locale is not en-US (under Wine: LC_ALL=C.UTF-8)");
    std::string folder = argc == 2 ? argv[1] : ".";
    write(folder, "collationtable.cpp", cp1252());
    write(folder, "extendedweights.cpp", extended());
    write(folder, "kanaweights.cpp", kana());
    return 0;
}
