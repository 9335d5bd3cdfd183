#include "platform/posix/collation.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>

#include "platform/errors.h"
#include "platform/posix/collationtable.h"
#include "platform/posix/platform.h"
#include "platform/utf8.h"

// A key has Windows' sections: primary weights, 1, diacritic weights, 1, case weights, 1,
// 1, then one entry per character that counts only between names otherwise alike (its
// place, counted from the end so that an earlier one sorts later, and its weight). For
// names of code page 1252 that is the system's own key (without its closing 0); characters beyond
// it take the weights of what they decompose into, and the rest ICU's primary order after
// the letters (symbols before the digits), with their folded text as a last tie-break.

namespace vantelo::platform::posix {

namespace {

// Code points 0x80 to 0x9F of the code page's table, sorted, with their bytes.
struct Upper {
    char32_t codepoint;
    unsigned char byte;
};

const Upper* uppertable(std::size_t& n) {
    static Upper table[32];
    static std::size_t count = [] {
        std::size_t k = 0;
        for (int b = 0x80; b < 0xA0; ++b)
            table[k++] = Upper{cp1252weights[b].codepoint, static_cast<unsigned char>(b)};
        std::sort(table, table + k,
                  [](const Upper& x, const Upper& y) { return x.codepoint < y.codepoint; });
        return k;
    }();
    n = count;
    return table;
}

const CharWeight* weightof(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return &cp1252weights[c];
    std::size_t n;
    const Upper* t = uppertable(n);
    const Upper* it =
        std::lower_bound(t, t + n, c, [](const Upper& u, char32_t v) { return u.codepoint < v; });
    if (it != t + n && it->codepoint == c) return &cp1252weights[it->byte];
    const CharWeight* e =
        std::lower_bound(extendedweights, extendedweights + extendedcount, c,
                         [](const CharWeight& w, char32_t v) { return w.codepoint < v; });
    return e != extendedweights + extendedcount && e->codepoint == c ? e : nullptr;
}

// What a combining mark adds to the diacritic weight of the letter before it, as the
// system's weights for the precomposed letters show; marks it has no letter for in the
// code page get values of their own above those.
std::uint8_t markweight(char32_t m) {
    switch (m) {
    case 0x0300: return 0x0d;  // grave
    case 0x0301: return 0x0c;  // acute
    case 0x0302: return 0x10;  // circumflex
    case 0x0303: return 0x17;  // tilde
    case 0x0304: return 0x15;  // macron
    case 0x0306: return 0x13;  // breve
    case 0x0307: return 0x0e;  // dot above
    case 0x0308: return 0x11;  // diaeresis
    case 0x0309: return 0x3f;  // hook above
    case 0x030A: return 0x18;  // ring
    case 0x030B: return 0x1b;  // double acute
    case 0x030C: return 0x12;  // caron
    case 0x031B: return 0x4e;  // horn
    case 0x0323: return 0x56;  // dot below
    case 0x0327: return 0x1a;  // cedilla
    case 0x0328: return 0x19;  // ogonek
    case 0x3099: return 0x01;  // the voiced sound mark
    case 0x309A: return 0x02;  // the semi-voiced one
    default: return static_cast<std::uint8_t>(0x60 + (m & 0x3f));
    }
}

void appendutf8(std::string& out, char32_t c) {
    char buf[U8_MAX_LENGTH];
    int32_t len = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buf), len, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
    if (!error) out.append(buf, static_cast<std::size_t>(len));
}

const icu::Normalizer2* nfd() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) throw Error("Cannot open the collation");
    return n;
}

}  // namespace

struct Collation::Builder {
    std::string primary, diacritic, casew, special, tie;
    unsigned place = 0;  // primaries so far
    // The sections of Japanese names: size, repetition and length, kind, width; taken
    // into the key where a name holds a kana.
    std::string size, extra, kind, width;
    bool kana = false;
    // What the last character that weighed gave, for a mark of length or repetition,
    // which takes the weights of the character before it.
    enum class Was { nothing, expansion, kana, other } was = Was::nothing;
    std::string wasprimary;  // two bytes
    std::uint8_t wasdiacritic = 2, wascase = 2;
    KanaWeight waskana{};
};

Collation::Collation() = default;

Collation::~Collation() = default;

std::string Collation::foreign(char32_t c) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = foreign_.find(c); it != foreign_.end()) return it->second;
    if (!collator_) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> coll(icu::Collator::createInstance(icu::Locale::getRoot(),
                                                                          status));
        if (U_FAILURE(status) || !coll) throw Error("Cannot open the collation");
        coll->setStrength(icu::Collator::PRIMARY);
        coll->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
        if (U_FAILURE(status)) throw Error("Cannot set up the collation");
        collator_ = std::move(coll);
    }
    icu::UnicodeString u(
        static_cast<UChar32>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)));
    uint8_t buf[64];
    int32_t n = collator_->getSortKey(u, buf, sizeof buf);
    std::string out;
    // The key ends in a 0 byte; its weight bytes are all above 2.
    if (n > 1 && n <= static_cast<int32_t>(sizeof buf)) {
        // Symbols among the system's symbols, after those of the code page; letters and
        // digits after its letters.
        // (Pushed, not assigned from literals: g++ 12 warns falsely of overlapping copies.)
        if (u_isalnum(static_cast<UChar32>(c))) {
            out.push_back('\xf8');
        } else {
            out.push_back('\x0c');
            out.push_back('\xfc');
        }
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n - 1));
        out += '\x02';
    }
    foreign_.emplace(c, out);
    return out;
}

namespace {

const KanaWeight* kanaof(char32_t c) {
    const KanaWeight* e =
        std::lower_bound(kanaweights, kanaweights + kanacount, c,
                         [](const KanaWeight& w, char32_t v) { return w.codepoint < v; });
    return e != kanaweights + kanacount && e->codepoint == c ? e : nullptr;
}

// 0 where the ideograph is ignored.
std::uint16_t ideographof(char32_t c) {
    const IdeographRun* end = ideographruns + ideographruncount;
    const IdeographRun* r = std::upper_bound(
        ideographruns, end, c, [](char32_t v, const IdeographRun& run) { return v < run.first; });
    if (r == ideographruns) return 0;
    --r;
    if (c >= r->first + r->count || r->weight == 0) return 0;
    return static_cast<std::uint16_t>(r->weight + (c - r->first));
}

// The marks of length (1) and of repetition (0, voiced ones with a diacritic of their
// own), with the width of their own that the length mark keeps.
struct Mark {
    char32_t codepoint;
    std::uint8_t value, diacritic, width;
};
const Mark marks[] = {
    {0x309D, 0, 2, 0xe4}, {0x309E, 0, 3, 0xe4}, {0x30FC, 1, 2, 0xe4},
    {0x30FD, 0, 2, 0xe4}, {0x30FE, 0, 3, 0xe4}, {0xFF70, 1, 2, 0xc4},
};

// The weight a mark of length copies from a hyphen or an apostrophe before it: theirs
// outside the word sort.
const char* rawweight(char32_t c) {
    if (c == '-') return "\x06\x82";
    if (c == '\'') return "\x06\x80";
    return nullptr;
}

}  // namespace

bool Collation::addeastasian(Builder& b, char32_t c) const {
    auto kanasections = [&b](std::uint8_t size, std::uint8_t extra, std::uint8_t kind,
                             std::uint8_t width) {
        b.size += static_cast<char>(size);
        b.extra += static_cast<char>(extra);
        b.kind += static_cast<char>(kind);
        b.width += static_cast<char>(width);
        b.kana = true;
    };
    auto weigh = [&b](std::string_view primary, std::uint8_t diacritic, std::uint8_t casew,
                      unsigned places) {
        b.primary += primary;
        b.diacritic += static_cast<char>(diacritic);
        b.casew += static_cast<char>(casew);
        b.place += places;
    };
    if (const KanaWeight* k = kanaof(c)) {
        const char primary[2] = {'\x22', static_cast<char>(k->primary)};
        weigh(std::string_view(primary, 2), k->diacritic, 2, 1);
        kanasections(k->size, 3, k->kind, k->width);
        b.was = Builder::Was::kana;
        b.waskana = *k;
        return true;
    }
    if (c >= 0x4E00 && c <= 0x9FFF) {
        std::uint16_t w = ideographof(c);
        if (w == 0) return true;  // ignored
        const char primary[4] = {'\xfd', '\xff', static_cast<char>(w >> 8),
                                 static_cast<char>(w & 0xff)};
        weigh(std::string_view(primary, 4), 2, 2, 2);
        // What a mark of length after it takes, as the system has it.
        b.was = Builder::Was::other;
        b.wasprimary = std::string{'\x05', static_cast<char>(w >> 8)};
        b.wasdiacritic = static_cast<std::uint8_t>(w & 0xff);
        b.wascase = 2;
        return true;
    }
    const Mark* m = std::find_if(std::begin(marks), std::end(marks),
                                 [c](const Mark& x) { return x.codepoint == c; });
    if (m == std::end(marks)) return false;
    // A mark of length or repetition repeats the character before it: a kana's sound,
    // anything else's weights; first in a name, or after a letter that expands, it
    // weighs as itself. The mark itself never counts as the character before.
    switch (b.was) {
    case Builder::Was::nothing:
    case Builder::Was::expansion: weigh("\xff\xff", 2, 2, 1); break;
    case Builder::Was::other: weigh(b.wasprimary, b.wasdiacritic, b.wascase, 1); break;
    case Builder::Was::kana: {
        const KanaWeight& k = b.waskana;
        std::uint8_t sound = m->value == 1 ? (k.primary & 0x87) : k.primary;
        const char primary[2] = {'\x22', static_cast<char>(sound)};
        weigh(std::string_view(primary, 2), m->diacritic, 2, 1);
        kanasections(k.size, static_cast<std::uint8_t>(4 + m->value), k.kind,
                     m->value == 1 ? m->width : k.width);
        break;
    }
    }
    return true;
}

void Collation::add(Builder& b, char32_t c, int depth) const {
    if (addeastasian(b, c)) return;
    if (const CharWeight* w = weightof(c)) {
        if (w->primaries == 0) {
            if (w->special[0] == 0 && w->special[1] == 0) return;  // ignored
            if (const char* raw = rawweight(c)) {
                b.was = Builder::Was::other;
                b.wasprimary = raw;
                b.wasdiacritic = 2;
                b.wascase = 2;
            }
            unsigned place = 0xffffu - std::min(b.place, 0xffffu);
            b.special += static_cast<char>(place >> 8);
            b.special += static_cast<char>(place & 0xff);
            b.special += static_cast<char>(w->special[0]);
            b.special += static_cast<char>(w->special[1]);
            return;
        }
        for (int i = 0; i < w->primaries; ++i) {
            b.primary += static_cast<char>(w->primary[2 * i]);
            b.primary += static_cast<char>(w->primary[2 * i + 1]);
            b.diacritic += static_cast<char>(i == 0 ? w->diacritic : 2);
            b.casew += static_cast<char>(i == 0 ? w->casew : 2);
            ++b.place;
        }
        if (w->primaries == 1) {
            b.was = Builder::Was::other;
            b.wasprimary =
                std::string{static_cast<char>(w->primary[0]), static_cast<char>(w->primary[1])};
            b.wasdiacritic = w->diacritic;
            b.wascase = w->casew;
        } else {
            b.was = Builder::Was::expansion;
        }
        return;
    }
    UChar32 u = static_cast<UChar32>(c);
    if (u_getCombiningClass(u) > 0 || u_charType(u) == U_NON_SPACING_MARK) {
        // A mark weighs on the letter before it; with none before, it is ignored.
        if (!b.diacritic.empty()) {
            unsigned v = static_cast<unsigned char>(b.diacritic.back()) + markweight(c);
            b.diacritic.back() = static_cast<char>(std::min(v, 0xffu));
        }
        return;
    }
    if (depth < 4) {
        icu::UnicodeString parts;
        if (nfd()->getDecomposition(u, parts)) {
            for (int32_t i = 0; i < parts.length();) {
                UChar32 p = parts.char32At(i);
                add(b, static_cast<char32_t>(p), depth + 1);
                i += U16_LENGTH(p);
            }
            return;
        }
    }
    std::string weight = foreign(c);
    if (weight.empty()) return;
    b.primary += weight;
    b.diacritic += '\x02';
    b.casew += '\x02';
    ++b.place;
    b.was = Builder::Was::expansion;  // its weights are not the system's to repeat
    appendutf8(b.tie, static_cast<char32_t>(u_foldCase(u, U_FOLD_CASE_DEFAULT)));
}

namespace {

// The common name: every character a plain letter, digit or symbol of one primary weight
// and no other. Its key is those weights and the four section ends, built in one go.
bool plainkey(std::string_view name, std::string& out) {
    out.resize(name.size() * 2 + 4);
    char* p = out.data();
    for (char ch : name) {
        const CharWeight& w = cp1252weights[static_cast<unsigned char>(ch)];
        if (static_cast<unsigned char>(ch) >= 0x80 || w.primaries != 1 || w.diacritic != 2 ||
            w.casew != 2)
            return false;
        *p++ = static_cast<char>(w.primary[0]);
        *p++ = static_cast<char>(w.primary[1]);
    }
    std::memset(p, 1, 4);
    return true;
}

}  // namespace

std::string Collation::key(std::string_view name) const {
    std::string fast;
    if (plainkey(name, fast)) return fast;
    Builder b;
    b.primary.reserve(name.size() * 2);
    if (!platform::validutf8(name)) {
        for (char ch : name) add(b, cp1252weights[static_cast<unsigned char>(ch)].codepoint, 0);
    } else {
        const auto* s = reinterpret_cast<const uint8_t*>(name.data());
        int32_t n = static_cast<int32_t>(name.size());
        for (int32_t i = 0; i < n;) {
            UChar32 c;
            U8_NEXT(s, i, n, c);
            add(b, static_cast<char32_t>(c), 0);
        }
    }
    // Weights of 2 at the end say nothing and are left out, as the system does.
    while (!b.diacritic.empty() && b.diacritic.back() == '\x02') b.diacritic.pop_back();
    while (!b.casew.empty() && b.casew.back() == '\x02') b.casew.pop_back();
    std::string out = std::move(b.primary);
    out += '\x01';
    out += b.diacritic;
    out += '\x01';
    out += b.casew;
    out += '\x01';
    if (b.kana) {
        // Each section without the values that say nothing at its end, as the system does.
        auto trimmed = [](std::string s, char none) {
            while (!s.empty() && s.back() == none) s.pop_back();
            return s;
        };
        out += trimmed(b.size, '\xc6');
        out += '\xff';
        out += trimmed(b.extra, '\x03');
        out += '\x02';
        out += trimmed(b.kind, '\xe4');
        out += '\xff';
        out += trimmed(b.width, '\xe4');
        out += '\xff';
    }
    out += '\x01';
    out += b.special;
    if (!b.tie.empty()) {
        out += '\x01';
        out += b.tie;
    }
    return out;
}

int Collation::compare(std::string_view a, std::string_view b) const {
    int r = key(a).compare(key(b));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int PosixPlatform::compare(std::string_view a, std::string_view b) {
    return collation_.compare(a, b);
}

std::string PosixPlatform::collationkey(std::string_view name) { return collation_.key(name); }

}  // namespace vantelo::platform::posix
