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
    // Gives back the room that growing left over, once the names are all in.
    void compact() { names_.shrink_to_fit(); }
    void remove(std::string_view real);
    // The real name folding to `folded`, first in byte order when several do; "" if none.
    // Valid until the table changes.
    std::string_view first(std::string_view folded) const;
    std::size_t size() const { return used_; }
    // Bytes the buffer holds, those of removed names not yet swept out included.
    std::size_t bytes() const { return names_.size(); }

private:
    // Eight bytes: a name's length shares a word with the top bits of its hash. Names are
    // at most 255 bytes on most file systems, 765 where they are 255 UTF-16 units; a
    // longer one is marked `longname` and ends with a NUL in the buffer.
    struct Slot {
        std::uint32_t off;      // empty / removed, or where the name starts in names_
        std::uint32_t hashlen;  // hash in the high 22 bits, length in the low 10
    };
    static constexpr std::uint32_t empty = 0xffffffffu, removed = 0xfffffffeu;
    static constexpr std::uint32_t lenbits = 0x3ffu, longname = lenbits;

    std::string_view at(const Slot& s) const {
        const char* p = names_.data() + s.off;
        const std::uint32_t len = s.hashlen & lenbits;
        return len == longname ? std::string_view(p) : std::string_view(p, len);
    }
    void grow();

    std::string names_;
    std::vector<Slot> slots_;  // size a power of two, or none yet
    std::size_t used_ = 0, tombs_ = 0, garbage_ = 0;
};

}  // namespace vantelo::platform::posix
