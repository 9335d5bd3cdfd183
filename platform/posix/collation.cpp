#include "platform/posix/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <cstring>

#include "platform/errors.h"
#include "platform/posix/pathtext.h"

namespace vantelo::platform::posix {

namespace {

// Hyphen and apostrophe count only between names that are otherwise alike.
const char* const tailoring = "&[last tertiary ignorable] = '-' = ''";

icu::Locale userlocale() {
    icu::Locale loc = icu::Locale::getDefault();
    // The C locale maps to en_US_POSIX, whose tailoring is code point order and would
    // put every capital before every small letter; such a user gets the root order.
    std::string name = loc.getName();
    if (loc.getLanguage()[0] == '\0' || name == "en_US_POSIX") return icu::Locale::getRoot();
    return loc;
}

void configure(icu::Collator& c) {
    UErrorCode status = U_ZERO_ERROR;
    c.setStrength(icu::Collator::SECONDARY);
    c.setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
    if (U_FAILURE(status)) throw Error("Cannot set up the collation");
}

icu::UnicodeString utf16(std::string_view s) {
    // Bytes that are not UTF-8 become U+FFFD; the folded bytes then tell such names apart.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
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

Collation::Collation() {
    UErrorCode status = U_ZERO_ERROR;
    strict_.reset(icu::Collator::createInstance(userlocale(), status));
    if (U_FAILURE(status) || !strict_) throw Error("Cannot open the collation");
    icu::UnicodeString rules;
    if (auto* rb = dynamic_cast<icu::RuleBasedCollator*>(strict_.get())) rules = rb->getRules();
    rules += icu::UnicodeString::fromUTF8(tailoring);
    loose_ = std::make_unique<icu::RuleBasedCollator>(rules, status);
    if (U_FAILURE(status)) throw Error("Cannot open the collation");
    configure(*strict_);
    configure(*loose_);
}

Collation::~Collation() = default;

int Collation::compare(std::string_view a, std::string_view b) const {
    icu::UnicodeString ua = utf16(a), ub = utf16(b);
    UErrorCode status = U_ZERO_ERROR;
    int r = sign(loose_->compare(ua, ub, status));
    if (r == 0) r = sign(strict_->compare(ua, ub, status));
    if (r != 0) return r;
    int c = foldname(a).compare(foldname(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string Collation::key(std::string_view name) const {
    // Each sort key ends in its only 0 byte, so the parts never run into each other.
    icu::UnicodeString u = utf16(name);
    std::string out;
    appendkey(*loose_, u, out);
    appendkey(*strict_, u, out);
    out += foldname(name);
    return out;
}

}  // namespace vantelo::platform::posix
