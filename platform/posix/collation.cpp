#include "platform/posix/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/errors.h"
#include "platform/posix/pathtext.h"

namespace vantelo::platform::posix {

namespace {

icu::Locale userlocale() {
    icu::Locale loc = icu::Locale::getDefault();
    // The C locale maps to en_US_POSIX, whose tailoring is code point order and would
    // put every capital before every small letter; such a user gets the root order.
    std::string name = loc.getName();
    if (loc.getLanguage()[0] == '\0' || name == "en_US_POSIX") return icu::Locale::getRoot();
    return loc;
}

icu::UnicodeString utf16(std::string_view s) {
    // Bytes that are not UTF-8 become U+FFFD; the folded bytes then tell such names apart.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

bool ignorable(char16_t c) { return c == u'-' || c == u'\''; }

// The name with hyphen and apostrophe ignored, as a tailoring "&[last tertiary ignorable]
// = '-' = ''" would: each run becomes one combining grapheme joiner, which weighs nothing
// but, like the ignorable characters, keeps the letters on either side from forming a
// contraction (Catalan "l·", Slovak "ch", Thai vowels) that plain removal would create.
// The same sort keys, without compiling rules on every start. False: nothing to ignore.
bool loosetext(const icu::UnicodeString& u, icu::UnicodeString& out) {
    int32_t n = u.length(), i = 0;
    while (i < n && !ignorable(u[i])) ++i;
    if (i == n) return false;
    out.remove();
    out.append(u, 0, i);
    bool run = false;
    for (; i < n; ++i) {
        char16_t c = u[i];
        if (ignorable(c)) {
            if (!run) out.append(static_cast<char16_t>(0x034F));
            run = true;
        } else {
            run = false;
            out.append(c);
        }
    }
    return true;
}

int sign(UCollationResult r) { return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0; }

void appendkey(const icu::Collator& c, const icu::UnicodeString& u, std::string& out) {
    uint8_t small[256];
    int32_t n = c.getSortKey(u, small, sizeof small);
    if (n <= static_cast<int32_t>(sizeof small)) {
        out.append(reinterpret_cast<const char*>(small), static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n), '\0');
    c.getSortKey(u, reinterpret_cast<uint8_t*>(big.data()), n);
    out += big;
}

}  // namespace

Collation::Collation() = default;

Collation::~Collation() = default;

const icu::Collator& Collation::collator() const {
    std::call_once(opened_, [this] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(userlocale(), status));
        if (U_FAILURE(status) || !c) throw Error("Cannot open the collation");
        c->setStrength(icu::Collator::SECONDARY);
        c->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
        if (U_FAILURE(status)) throw Error("Cannot set up the collation");
        collator_ = std::move(c);
    });
    return *collator_;
}

int Collation::compare(std::string_view a, std::string_view b) const {
    const icu::Collator& c = collator();
    icu::UnicodeString ua = utf16(a), ub = utf16(b), la, lb;
    bool ha = loosetext(ua, la), hb = loosetext(ub, lb);
    UErrorCode status = U_ZERO_ERROR;
    // Names that tie with hyphen and apostrophe ignored are ordered with them kept.
    int r = sign(c.compare(ha ? la : ua, hb ? lb : ub, status));
    if (r == 0 && (ha || hb)) r = sign(c.compare(ua, ub, status));
    if (r != 0) return r;
    int f = foldname(a).compare(foldname(b));
    return f < 0 ? -1 : f > 0 ? 1 : 0;
}

std::string Collation::key(std::string_view name) const {
    // Each sort key ends in its only 0 byte, so the parts never run into each other.
    const icu::Collator& c = collator();
    icu::UnicodeString u = utf16(name), loose;
    std::string out;
    if (loosetext(u, loose)) {
        appendkey(c, loose, out);
        appendkey(c, u, out);
    } else {
        appendkey(c, u, out);
        out += out;  // nothing to ignore: both parts are the same key
    }
    out += foldname(name);
    return out;
}

}  // namespace vantelo::platform::posix
