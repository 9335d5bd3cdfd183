#include "platform/posix/nametable.h"

#include <functional>

#include "platform/posix/casefold.h"

namespace vantelo::platform::posix {

namespace {

std::uint32_t hashof(std::string_view folded) {
    auto h = std::hash<std::string_view>{}(folded);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

void NameTable::grow() {
    std::size_t cap = slots_.empty() ? 16 : slots_.size();
    // Double when really full; the same size only sweeps out removed slots.
    while ((used_ + 1) * 2 > cap) cap *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(cap, Slot{0, empty, 0});
    std::string kept;
    bool sweep = garbage_ > names_.size() / 2;
    if (sweep) kept.reserve(names_.size() - garbage_);
    for (const Slot& s : old) {
        if (s.off >= removed) continue;
        Slot n = s;
        if (sweep) {
            n.off = static_cast<std::uint32_t>(kept.size());
            kept.append(at(s));
        }
        std::size_t i = n.hash & (cap - 1);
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
    std::size_t mask = slots_.size() - 1, i = h & mask, free = slots_.size();
    for (; slots_[i].off != empty; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.off == removed) {
            if (free == slots_.size()) free = i;
        } else if (s.hash == h && at(s) == real) {
            return;
        }
    }
    if (free == slots_.size()) {
        free = i;
    } else {
        --tombs_;
    }
    slots_[free] =
        Slot{h, static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(real.size())};
    names_.append(real);
    ++used_;
}

void NameTable::remove(std::string_view real) {
    if (slots_.empty()) return;
    std::uint32_t h = hashof(foldkey(real));
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask; slots_[i].off != empty; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.off != removed && s.hash == h && at(s) == real) {
            garbage_ += s.len;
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
    for (std::size_t i = h & mask; slots_[i].off != empty; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.off == removed || s.hash != h) continue;
        std::string_view real = at(s);
        if ((!found || real < best) && foldkey(real) == folded) {
            best = real;
            found = true;
        }
    }
    return best;
}

}  // namespace vantelo::platform::posix
