// The names of one folder, found by their folded spelling. Compact, as a folder of a few
// hundred thousand names is indexed whole: one buffer of real names and an open-addressing
// table of (hash of the folded name, place in the buffer); the folded names themselves
// are not kept, a hit is confirmed by folding the candidate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantelo::platform::posix {

class NameTable {
public:
    // Adds a real name (no-op when it is there already).
    void add(std::string_view real);
    void remove(std::string_view real);
    // The real name folding to `folded`, first in byte order when several do; "" if none.
    // Valid until the table changes.
    std::string_view first(std::string_view folded) const;
    std::size_t size() const { return used_; }
    // Bytes the buffer holds, those of removed names not yet swept out included.
    std::size_t bytes() const { return names_.size(); }

private:
    struct Slot {
        std::uint32_t hash;
        std::uint32_t off;  // empty / removed, or where the name starts in names_
        std::uint32_t len;
    };
    static constexpr std::uint32_t empty = 0xffffffffu, removed = 0xfffffffeu;

    std::string_view at(const Slot& s) const { return {names_.data() + s.off, s.len}; }
    void grow();

    std::string names_;
    std::vector<Slot> slots_;  // size a power of two, or none yet
    std::size_t used_ = 0, tombs_ = 0, garbage_ = 0;
};

}  // namespace vantelo::platform::posix
