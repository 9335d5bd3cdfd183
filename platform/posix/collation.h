// Names compared by the user's locale with case ignored, and sort keys of that order.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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

    int compare(std::string_view a, std::string_view b) const;
    std::string key(std::string_view name) const;

private:
    // Opened on first use: most runs never compare a name.
    const icu::Collator& collator() const;

    mutable std::once_flag opened_;
    mutable std::unique_ptr<icu::Collator> collator_;
};

}  // namespace vantelo::platform::posix
