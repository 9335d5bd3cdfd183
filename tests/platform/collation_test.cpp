// The collation: order of names with case ignored, and sort keys that agree with it.
#include <algorithm>

#include "tests/platform/platformcase.h"

namespace vantelo::testing {
namespace {

int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// compare() both ways and the keys' byte order must all tell the same.
void expectorder(Platform& fs, const std::string& a, const std::string& b, int want) {
    EXPECT_EQ(sign(fs.compare(a, b)), want) << a << " vs " << b;
    EXPECT_EQ(sign(fs.compare(b, a)), -want) << b << " vs " << a;
    EXPECT_EQ(sign(fs.collationkey(a).compare(fs.collationkey(b))), want) << a << " key " << b;
}

struct Pair {
    std::string a, b;
    int order;
};

const PlatformCase cases[] = {
    {"OrderOfNames",
     [](const TempDir&, Platform& fs) {
         const Pair rows[] = {
             {"!", "0", -1},
             {"_x", "1", -1},
             {"~", "9", -1},
             {"(a)", "a", -1},
             {"9", "a", -1},
             {"0", "A", -1},
             {"a", "B", -1},
             {"B", "c", -1},
             {"b10", "b2", -1},
             {"ab", "abc", -1},
             {"", "a", -1},
             {"abc", "ABC", 0},
             {"ReadMe.TXT", "readme.txt", 0},
             {"x", "x", 0},
             // hyphen and apostrophe count only between names otherwise alike
             {"ab", "a-c", -1},
             {"a-c", "abd", 1},
             {"ab", "a'c", -1},
             {"co-op", "coop", 1},
             {"a!b", "ab", -1},
         };
         for (const auto& r : rows) expectorder(fs, r.a, r.b, r.order);
         EXPECT_NE(fs.compare("a-b", "ab"), 0);
         EXPECT_NE(fs.compare("a'b", "a-b"), 0);
         EXPECT_EQ(fs.compare("a-b", "A-B"), 0);
     }},
    {"WindowsWordSort",
     [](const TempDir&, Platform& fs) {
         // Chains in ascending order; bytes of code page 1252, which the POSIX backend
         // reads as such where they are not UTF-8.
         const std::vector<std::vector<std::string>> chains = {
             // hyphen and apostrophe: the name without them first, then by where they stand
             {"a", "a'", "a-", "'a", "-a"},
             {"coop", "co'op", "co-op", "c-o-o-p"},
             {"patch1", "patch-1", "patch2"},
             // punctuation in the system's own sequence
             {"!a", "#a", "$a", "(a)", "[a]", "_a", "~a", "0a"},
             {"ab&c", "ab,c", "ab.c", "ab;c", "ab@c", "ab_c", "abc"},
             {"a",
              "\x96"
              "a",
              "\xE9"},  // the en dash counts as the hyphen does
         };
         for (const auto& chain : chains)
             for (std::size_t i = 0; i + 1 < chain.size(); ++i)
                 expectorder(fs, chain[i], chain[i + 1], -1);
         // Letters that expand are equal to their expansion, case ignored.
         for (const Pair& r :
              {Pair{"\xE6", "ae", 0}, Pair{"\xC6sop", "AESOP", 0}, Pair{"\xDF", "ss", 0},
               Pair{"stra\xDF"
                    "e",
                    "STRASSE", 0},
               Pair{"\x9C"
                    "uvre",
                    "oeuvre", 0},
               Pair{"\xE6", "af", -1}})
             expectorder(fs, r.a, r.b, r.order);
     }},
    // As Windows orders them (Wine the judge), on both backends.
    {"BeyondTheCodePage",
     [](const TempDir&, Platform& fs) {
         const Pair rows[] = {
             {"\xC5\x81\x41TKA", "\xC5\x82\x61tka", 0},  // ŁATKA łatka: case only
             {"latka", "\xC5\x82\x61tka", -1},           // ł is l with a mark
             {"\xC5\x82\x61tka", "lb", -1},
             {"\xC5\x99\x65", "rf", -1},            // ře
             {"\xD0\xB6", "\xD1\x8F", -1},          // ж я
             {"\xD0\x81", "\xD0\xB5", 1},           // Ё е: a mark, not case
             {"z", "\xCE\xB1", -1},                 // Latin before Greek
             {"\xCE\xA9", "\xD0\xB0", -1},          // Greek before Cyrillic
             {"\xCF\x82", "\xCF\x83", 0},           // ς σ
             {"\xE3\x82\xA2", "\xE3\x81\x82", -1},  // ア before あ: kind only
             {"\xE3\x81\x82", "\xE3\x81\x84", -1},  // あ い
             {"\xE3\x82\xAB\xE3\x83\xBC", "\xE3\x82\xAB\xE3\x82\xA2", 1},  // カー after カア
             {"\xEF\xBD\xB1", "\xE3\x82\xA2", -1},  // half-width ｱ before ア
             {"\xE4\xB8\x80", "\xE5\xAD\x97", -1},  // 一 字
             {"\xE3\x82\x93", "\xE4\xB8\x80", -1},  // kana before ideographs
         };
         for (const auto& r : rows) expectorder(fs, r.a, r.b, r.order);
     }},
    {"SortByKeyEqualsSortByCompare",
     [](const TempDir&, Platform& fs) {
         std::vector<std::string> names = {
             "b2", "B10",   "a",          "A",          "a-b",     "ab",    "a'b",
             "AB", "co-op", "coop",       "Coop",       "1",       "!x",    "_",
             "zz", "z-z",   "readme.txt", "README.TXT", "read me", "a.act", "a_act",
         };
#ifndef _WIN32
         for (const char* n :
              {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "ete", "\xC9t\xE9", "\xE9t\xE9", "\xFF",
               "\xFE", "", "-", "--", "'", "-'-", "l-\xC2\xB7", "l\xC2\xB7", "l.a"})
             names.push_back(n);
#endif
         auto bycompare = names;
         std::stable_sort(bycompare.begin(), bycompare.end(),
                          [&](const std::string& a, const std::string& b) {
                              return fs.compare(a, b) < 0;
                          });
         auto bykey = names;
         std::stable_sort(bykey.begin(), bykey.end(),
                          [&](const std::string& a, const std::string& b) {
                              return fs.collationkey(a) < fs.collationkey(b);
                          });
         EXPECT_EQ(bykey, bycompare);
         for (std::size_t i = 0; i + 1 < bycompare.size(); ++i)
             EXPECT_LE(fs.compare(bycompare[i], bycompare[i + 1]), 0) << bycompare[i];
         // Equal under compare() exactly when the keys are equal.
         for (const auto& a : names)
             for (const auto& b : names)
                 EXPECT_EQ(fs.compare(a, b) == 0, fs.collationkey(a) == fs.collationkey(b))
                     << a << " / " << b;
     }},
#ifndef _WIN32
    {"Utf8AndInvalidBytes",
     [](const TempDir&, Platform& fs) {
         const Pair rows[] = {
             {"\xC3\x89", "\xC3\xA9", 0},  // É and é: case only
             {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 0},
             {"e", "\xC3\xA9", -1},  // accents are kept
             {"\xC3\xA9", "f", -1},
             {"\xC9", "\xC9", 0},
             {"A\xFF", "a\xFF", 0},  // invalid, but A-Z still fold
             {"\xC3(", "\xC3(", 0},
             // only what is ignored: after the empty name, and told apart by the hyphens
             {"", "-", -1},
             {"", "'", -1},
             {"-", "--", -1},
             // a hyphen keeps "l" and the middle dot from joining into one letter
             {"l-\xC2\xB7", "l.a", 1},
             {"L-\xC2\xB7l", "LL", -1},
         };
         for (const auto& r : rows) expectorder(fs, r.a, r.b, r.order);
         // Not UTF-8: code page 1252 text, so these are É and é.
         EXPECT_EQ(fs.compare("\xC9", "\xE9"), 0);
         EXPECT_EQ(fs.compare("caf\xE9", "caf\xC3\xA9"), 0);
         EXPECT_NE(fs.compare(std::string("a\0b", 3), "a"), 0);
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Collation, PlatformTable, ::testing::ValuesIn(cases), casename);

}  // namespace
}  // namespace vantelo::testing
