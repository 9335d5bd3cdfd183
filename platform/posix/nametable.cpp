#include "platform/posix/nametable.h"

#include <functional>

#include "platform/posix/casefold.h"

namespace vantelo::platform::posix {

namespace {

constexpr std::uint32_t hashbits = 0xfffffc00u;

// The high 22 bits of a slot's word: the low 10 hold the name's length.
std::uint32_t hashof(std::string_view folded) {
    auto h = std::hash<std::string_view>{}(folded);
    return static_cast<std::uint32_t>(h ^ (h >> 32)) & hashbits;
}

}  // namespace

void NameTable::grow() {
    std::size_t cap = slots_.empty() ? 16 : slots_.size();
    // Double when really full; the same size only sweeps out removed slots.
    while ((used_ + 1) * 2 > cap) cap *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(cap, Slot{empty, 0});
    std::string kept;
    bool sweep = garbage_ > names_.size() / 2;
    if (sweep) kept.reserve(names_.size() - garbage_);
    for (const Slot& s : old) {
        if (s.off >= removed) continue;
        Slot n = s;
        if (sweep) {
            n.off = static_cast<std::uint32_t>(kept.size());
            kept.append(at(s));
            if ((s.hashlen & lenbits) == longname) kept.push_back('\0');
        }
        std::size_t i = (n.hashlen >> 10) & (cap - 1);
        while (slots_[i].off != empty) i = (i + 1) & (cap - 1);
        slots_[i] = n;
    }
    if (sweep) {
        names_ = std::move(kept);
        garbage_ = 0;
    }
    tombs_ = 0;
}

void NameTable::add(std::string_view real) {
    // A name removed and added again takes a fresh place in the buffer, so switching the
    // same patch off and on would grow it without end: the bytes of removed names are
    // swept out once they are half of it.
    if ((used_ + tombs_ + 1) * 4 > slots_.size() * 3 || garbage_ > names_.size() / 2 + 4096) grow();
    std::string folded = foldkey(real);
    std::uint32_t h = hashof(folded);
    std::size_t mask = slots_.size() - 1, i = (h >> 10) & mask, free = slots_.size();
    for (; slots_[i].off != empty; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.off == removed) {
            if (free == slots_.size()) free = i;
        } else if ((s.hashlen & hashbits) == h && at(s) == real) {
            return;
        }
    }
    if (free == slots_.size()) {
        free = i;
    } else {
        --tombs_;
    }
    const bool islong = real.size() >= longname;
    slots_[free] = Slot{static_cast<std::uint32_t>(names_.size()),
                        h | (islong ? longname : static_cast<std::uint32_t>(real.size()))};
    names_.append(real);
    if (islong) names_.push_back('\0');
    ++used_;
}

void NameTable::remove(std::string_view real) {
    if (slots_.empty()) return;
    std::uint32_t h = hashof(foldkey(real));
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = (h >> 10) & mask; slots_[i].off != empty; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.off != removed && (s.hashlen & hashbits) == h && at(s) == real) {
            garbage_ += at(s).size();
            s.off = removed;
            --used_;
            ++tombs_;
            return;
        }
    }
}

std::string_view NameTable::first(std::string_view folded) const {
    if (slots_.empty()) return {};
    std::uint32_t h = hashof(folded);
    std::size_t mask = slots_.size() - 1;
    std::string_view best;
    bool found = false;
    for (std::size_t i = (h >> 10) & mask; slots_[i].off != empty; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.off == removed || (s.hashlen & hashbits) != h) continue;
        std::string_view real = at(s);
        if ((!found || real < best) && foldkey(real) == folded) {
            best = real;
            found = true;
        }
    }
    return best;
}

}  // namespace vantelo::platform::posix
