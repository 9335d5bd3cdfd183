/*
 * Holds a list of names that is either in the order of adding or sorted without duplicates. When
 * sorted, keys_ holds the collation key of the item at the same index in items_, and each change
 * must touch both; searches then go by key. An unsorted list builds no keys and compares names one
 * by one. makesorted() turns the first kind into the second, and nothing here turns it back.
 */
#include "store/namelist.h"

#include <algorithm>
#include <numeric>

#include "platform/codepage.h"
#include "platform/errors.h"

namespace vantelo::store {

void makesorted(StringList& list) {
    if (list.sorted_) return;
    // The flag must be set before addall(), which would otherwise just append the items again and
    // build no keys.
    list.sorted_ = true;
    // Items already there are ordered as adding them one by one would have.
    std::vector<std::string> items = std::move(list.items_);
    list.items_.clear();
    list.addall(std::move(items));
}

// Gives the first index whose key is not below the one asked for, which is count() when all are
// below, so callers test the index before they use it.
int StringList::lowerbound(std::string_view key) const {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key,
                               [](const std::string& a, std::string_view b) { return a < b; });
    return static_cast<int>(it - keys_.begin());
}

int StringList::add(std::string name) {
    if (!sorted_) {
        items_.push_back(std::move(name));
        return count() - 1;
    }
    std::string key = platform_->collationkey(name);
    int at = lowerbound(key);
    // A name equal by key is not added: the spelling already there stays, and its index is
    // returned.
    if (at < count() && keys_[at] == key) return at;
    keys_.insert(keys_.begin() + at, std::move(key));
    items_.insert(items_.begin() + at, std::move(name));
    return at;
}

void StringList::addall(std::vector<std::string> names) {
    if (!sorted_) {
        items_.insert(items_.end(), std::make_move_iterator(names.begin()),
                      std::make_move_iterator(names.end()));
        return;
    }
    if (names.empty()) return;
    // Order the newcomers by key, the first-added of equal names first, keep only that one,
    // then merge with the items already there, which win over any newcomer equal to them.
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const auto& n : names) keys.push_back(platform_->collationkey(n));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted in place of the names, so that names and keys stay matched. Equal keys
    // must keep their order of adding, since unique() below keeps the first of each run.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    order.erase(std::unique(order.begin(), order.end(),
                            [&](std::size_t a, std::size_t b) { return keys[a] == keys[b]; }),
                order.end());

    std::vector<std::string> mergeditems, mergedkeys;
    mergeditems.reserve(items_.size() + order.size());
    mergedkeys.reserve(items_.size() + order.size());
    std::size_t i = 0, j = 0;
    // With old keys a, c and new keys b, c, the turns take a, then b, skip the new c, and take the
    // old c. One step past an equal newcomer is enough, as the newcomers have no duplicates left
    // among them.
    while (i < items_.size() || j < order.size()) {
        bool takeold;
        if (j == order.size())
            takeold = true;
        else if (i == items_.size())
            takeold = false;
        else if (keys_[i] == keys[order[j]]) {
            ++j;  // equal to an item already there: nothing changes
            continue;
        } else
            takeold = keys_[i] < keys[order[j]];
        if (takeold) {
            mergeditems.push_back(std::move(items_[i]));
            mergedkeys.push_back(std::move(keys_[i]));
            ++i;
        } else {
            mergeditems.push_back(std::move(names[order[j]]));
            mergedkeys.push_back(std::move(keys[order[j]]));
            ++j;
        }
    }
    items_ = std::move(mergeditems);
    keys_ = std::move(mergedkeys);
}

int StringList::indexof(std::string_view name) const {
    // Without keys the first match in order is returned, even when more items are equal to the
    // name.
    if (!sorted_) {
        for (int i = 0; i < count(); ++i)
            if (platform_->compare(items_[i], name) == 0) return i;
        return -1;
    }
    std::string key = platform_->collationkey(name);
    int at = lowerbound(key);
    return at < count() && keys_[at] == key ? at : -1;
}

const std::string& StringList::item(int index) const {
    if (index < 0 || index >= count()) throw platform::ListIndexError(index);
    return items_[index];
}

// The list stays sorted or unsorted as it was; only its contents go.
void StringList::clear() {
    items_.clear();
    keys_.clear();
}

void StringList::savetofile(const std::string& path) const {
    std::string bytes;
    std::size_t size = 0;
    // The 2 is for each line's CR LF: "a.dat" and "bc" make 7 + 4 = 11 bytes. An empty list still
    // writes a file, of no bytes.
    for (const auto& s : items_) size += s.size() + 2;
    bytes.reserve(size);
    for (const auto& s : items_) {
        bytes += s;
        bytes += "\r\n";
    }
    // In the code page where every name fits, as every older version wrote it; else UTF-8.
    if (!platform_->writefile(path, platform::filetext(bytes)).ok())
        throw platform::FileCreateError(path);
}

}  // namespace vantelo::store
