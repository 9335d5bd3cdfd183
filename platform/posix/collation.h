// Names compared by the user's locale with case ignored, and sort keys of that order: the
// order of Windows' word sort (CompareStringA, user locale, NORM_IGNORECASE).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace vantelo::platform::posix {

class Collation {
public:
    Collation();
    ~Collation();
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

    // The order of the keys: equal exactly when the keys are.
    int compare(std::string_view a, std::string_view b) const;
    // Names that are valid UTF-8 are read as such, any other as code page 1252 text.
    std::string key(std::string_view name) const;

private:
    struct Builder;
    void add(Builder& b, char32_t c, int depth) const;
    // Kana, their marks of repetition and length, and ideographs: false for any other.
    bool addeastasian(Builder& b, char32_t c) const;
    // Primary weight bytes of a character outside code page 1252 that does not decompose
    // into one of it, ending in 2; empty when the character weighs nothing.
    std::string foreign(char32_t c) const;

    // Opened on first use: names of code page 1252 never need them.
    mutable std::mutex mutex_;
    mutable std::unique_ptr<icu::Collator> collator_;
    mutable std::unordered_map<char32_t, std::string> foreign_;
};

}  // namespace vantelo::platform::posix
