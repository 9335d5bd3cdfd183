// The collation on a generated corpus of names, so that the host build's order can be
// compared line for line with the Windows build's under Wine. Names travel as UTF-8, one
// a line, as both builds hold them inside: every character of code page 1252, and letters
// beyond it (Polish, Czech, Cyrillic, Greek, Japanese).
//   namesort generate           the corpus
//   namesort sort               sorted by compare(): "<" before a name greater than the one
//                               before it, "=" before one equal to it; fails when the keys
//                               do not order the names as compare() does
//   namesort files DIR          one empty file in DIR per "<" line that a file can be named
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/utf8.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Code points of 0x80 to 0x9F in code page 1252 (the five it leaves free stand for
// themselves, as the system's conversion has them).
const char32_t upper[32] = {
    0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021, 0x2C6,  0x2030, 0x160,
    0x2039, 0x152,  0x8D,   0x17D,  0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178,
};

char32_t codepoint(unsigned char b) { return b >= 0x80 && b < 0xA0 ? upper[b - 0x80] : b; }

std::string toutf8(const std::string& s) {
    std::string out;
    for (unsigned char b : s) vantelo::platform::appendutf8(out, codepoint(b));
    return out;
}

std::string toutf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) vantelo::platform::appendutf8(out, c);
    return out;
}

std::vector<std::string> readlines() {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Every character of the code page but NUL, CR and LF, which a line cannot hold.
std::vector<unsigned char> everycharacter() {
    std::vector<unsigned char> all;
    for (int b = 1; b < 256; ++b)
        if (b != '\n' && b != '\r') all.push_back(static_cast<unsigned char>(b));
    return all;
}

bool isalnum1252(unsigned char b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
           b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E ||
           b == 0x9F || (b >= 0xC0 && b != 0xD7 && b != 0xF7);
}

// Letters beyond code page 1252, each script in both cases where it has them: each alone,
// against its letter without marks and its neighbours, and random words of them among
// the code page's letters and marks.
void beyond(std::vector<std::string>& out) {
    const std::u32string scripts[] = {
        U"\u0105\u0104\u0107\u0106\u0119\u0118\u0142\u0141\u0144\u0143\u015B\u015A\u017A"
        U"\u0179\u017C\u017B\u00F3\u00D3",  // Polish
        U"\u010D\u010C\u010F\u010E\u011B\u011A\u0148\u0147\u0159\u0158\u0161\u0160\u0165"
        U"\u0164\u016F\u016E\u017E\u017D\u00FD\u00DD",  // Czech
        U"\u0430\u0410\u0431\u0411\u0432\u0436\u0416\u0435\u0415\u0451\u0401\u0438\u0439"
        U"\u0419\u043A\u043B\u043E\u043F\u0440\u0441\u0448\u0449\u044A\u044B\u044C\u044D"
        U"\u044E\u044F\u042F\u0456\u0457\u0454\u0491",  // Cyrillic
        U"\u03B1\u0391\u03AC\u0386\u03B2\u03B3\u03B5\u03AD\u03B7\u03AE\u03B9\u03AF\u03CA"
        U"\u0390\u03BF\u03CC\u03C3\u03C2\u03A3\u03C5\u03CD\u03CB\u03C9\u03CE\u03A9",  // Greek
        U"\u3042\u3044\u304B\u304C\u3057\u3058\u3063\u3064\u3093\u30A2\u30A4\u30AB\u30AC"
        U"\u30B7\u30C3\u30C4\u30F3\u30FC\u30D1\u30CF\u30D0\uFF71\uFF76\uFF70\u309D\u309E"
        U"\u30FD\u4E00\u5B57\u6F22\u8A9E\u9F8D",  // Japanese: kana of both kinds, voiced and
                                                  // small, half width, marks, ideographs
    };
    const std::u32string base = U"alnorsczeiyAa0-' _.~";
    std::u32string every;
    for (const auto& letters : scripts) {
        every += letters;
        for (char32_t c : letters) {
            for (const std::u32string& s :
                 {std::u32string(1, c), std::u32string(1, c) + U"a", U"a" + std::u32string(1, c),
                  std::u32string(2, c), std::u32string(1, c) + U"-x", std::u32string(1, c) + U"1"})
                out.push_back(toutf8(s));
            for (char32_t o : base) out.push_back(toutf8(std::u32string{o, c}));
        }
    }
    std::mt19937 rng(20261225u);
    const std::u32string mixed = every + base + U"\u00E9\u00C9\u00FC\u00DF\u00E6";
    for (const auto& letters : scripts) {
        for (int i = 0; i < 300; ++i) {
            std::size_t len = 1 + rng() % 6;
            std::u32string s;
            for (std::size_t k = 0; k < len; ++k)
                s += rng() % 4 == 0 ? mixed[rng() % mixed.size()] : letters[rng() % letters.size()];
            out.push_back(toutf8(s));
        }
    }
}

std::vector<std::string> generate() {
    std::vector<std::string> out;
    const auto all = everycharacter();
    std::vector<unsigned char> marks;  // punctuation and symbols
    for (unsigned char b : all)
        if (!isalnum1252(b)) marks.push_back(b);
    // Each mark alone, first, last, inside, doubled and against each of a few others.
    for (unsigned char m : marks) {
        std::string c(1, static_cast<char>(m));
        for (const std::string& s : {c, c + "a", "a" + c, "a" + c + "b", "ab" + c, c + c + "a",
                                     "b" + c + "1", c + "0", "A" + c + "B"})
            out.push_back(s);
        for (unsigned char o : {'_', '-', '\'', '!', '~', '.', ' '}) {
            out.push_back(c + std::string(1, static_cast<char>(o)) + "x");
            out.push_back("x" + std::string(1, static_cast<char>(o)) + c);
        }
    }
    // Hyphens and apostrophes among letters: every word of up to four of "a-'b".
    const std::string few = "a-'b";
    std::vector<std::string> words = {""};
    for (int len = 1; len <= 4; ++len) {
        std::vector<std::string> next;
        for (const auto& w : words)
            if (w.size() == static_cast<std::size_t>(len - 1))
                for (char c : few) next.push_back(w + c);
        words.insert(words.end(), next.begin(), next.end());
    }
    for (const auto& w : words)
        if (!w.empty()) out.push_back(w);
    for (const char* s : {"coop", "co'op", "co-op", "c-o-o-p", "Co-Op", "patch1", "patch-1",
                          "patch'1", "patch--1", "-patch1", "patch1-"})
        out.push_back(s);
    // Letters that expand, and letters of the code page with and without their accents.
    for (const char* s : {"\xE6",
                          "ae",
                          "AE",
                          "\xC6",
                          "a\xE6",
                          "aae",
                          "\xDF",
                          "ss",
                          "SS",
                          "s\xDF",
                          "\x9C",
                          "oe",
                          "\x8C",
                          "\xFE",
                          "th",
                          "\xDE",
                          "\xE6z",
                          "aez",
                          "afz",
                          "\xDF"
                          "a",
                          "ssa",
                          "sta",
                          "\xE9t\xE9",
                          "ete",
                          "\xC9T\xC9",
                          "\xE8te"})
        out.push_back(s);
    // Random names over the whole code page, letters weighed up, in both cases.
    std::mt19937 rng(20241222u);
    const std::string letters = "aAbBeEoOsSzZ09\xE9\xC9\xE8\xE0\xC0\xF6\xD6\xFC\xDC\xF1\xD1\xE7\xC7"
                                "\xE6\xC6\xDF\xF8\xD8\xE5\xC5\x9A\x8A\xFF\x9F--''";
    for (int i = 0; i < 2500; ++i) {
        std::size_t len = 1 + rng() % 8;
        std::string s;
        for (std::size_t k = 0; k < len; ++k) {
            if (rng() % 3 == 0)
                s += static_cast<char>(all[rng() % all.size()]);
            else
                s += letters[rng() % letters.size()];
        }
        out.push_back(s);
    }
    // Case variants of some of the above.
    std::size_t n = out.size();
    for (std::size_t i = 0; i < n; i += 7) {
        std::string s = out[i];
        for (char& c : s) {
            auto b = static_cast<unsigned char>(c);
            if (b >= 'a' && b <= 'z')
                c = static_cast<char>(b - 32);
            else if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
                c = static_cast<char>(b - 32);
        }
        out.push_back(s);
    }
    for (std::string& s : out) s = toutf8(s);
    beyond(out);
    return out;
}

int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int sortnames() {
    auto platform = vantelo::platform::makeplatform(0, nullptr);
    struct Name {
        std::string shown, text, key;
    };
    std::vector<Name> names;
    for (auto& line : readlines()) {
        Name n{line, line, {}};
        n.key = platform->collationkey(n.text);
        names.push_back(std::move(n));
    }
    std::stable_sort(names.begin(), names.end(), [&](const Name& a, const Name& b) {
        return platform->compare(a.text, b.text) < 0;
    });
    int faults = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        int c = i == 0 ? 1 : sign(platform->compare(names[i - 1].text, names[i].text));
        int k = i == 0 ? 1 : sign(names[i - 1].key.compare(names[i].key));
        if (c != k && faults++ < 20)
            std::cerr << "keys order " << names[i - 1].text << " / " << names[i].text << " as " << k
                      << ", compare() as " << c << "\n";
        std::cout << (c == 0 ? '=' : '<') << names[i].shown << "\n";
    }
    return faults == 0 ? 0 : 1;
}

// What a file of both systems can be named: none of the characters Windows refuses, no
// control character, no trailing dot or space, not only dots.
bool filename(const std::string& s) {
    if (s.empty() || s.back() == '.' || s.back() == ' ' || s.size() > 80) return false;
    for (unsigned char b : s)
        if (b < 0x20 || b == 0x7F ||
            std::string_view("\\/:*?\"<>|").find(static_cast<char>(b)) != std::string_view::npos)
            return false;
    return true;
}

int makefiles(const std::string& dir) {
    for (const auto& line : readlines()) {
        if (line.size() < 2 || line[0] != '<' || !filename(line.substr(1))) continue;
        std::ofstream f(dir + "/" + line.substr(1));
        if (!f) {
            std::cerr << "cannot create " << line.substr(1) << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef _WIN32
    // Bytes as they are: text mode would end the input at a Ctrl-Z and add CRs.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    if (args.size() == 1 && args[0] == "generate") {
        for (const auto& s : generate()) std::cout << s << "\n";
        return 0;
    }
    if (args.size() == 1 && args[0] == "sort") return sortnames();
    if (args.size() == 2 && args[0] == "files") return makefiles(args[1]);
    std::cerr << "usage: namesort generate | sort | files DIR\n";
    return 64;
}
