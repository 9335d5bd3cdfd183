// The string list: plain (append, duplicates kept) until makesorted turns it into a name
// list, which keeps its items in collation order with no two equal under the collation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vantelo::store {

class StringList {
public:
    explicit StringList(platform::Platform& platform) : platform_(&platform) {}

    // Plain: appends and returns the new index. Sorted: puts the name at its place and
    // returns its index, or returns the index of the equal item already there.
    int add(std::string name);
    // Adds many names as add() would one by one, in O(n log n) instead of O(n^2).
    void addall(std::vector<std::string> names);
    // Index of the first item equal to the name under the collation, or -1.
    int indexof(std::string_view name) const;
    int count() const { return static_cast<int>(items_.size()); }
    // Raises ListIndexError outside 0..count()-1.
    const std::string& item(int index) const;
    void clear();
    bool sorted() const { return sorted_; }
    const std::vector<std::string>& items() const { return items_; }

    // Each item followed by CR LF; raises FileCreateError when the file cannot be written.
    void savetofile(const std::string& path) const;

private:
    friend void makesorted(StringList& list);
    int lowerbound(std::string_view key) const;

    platform::Platform* platform_;
    bool sorted_ = false;
    std::vector<std::string> items_;
    std::vector<std::string> keys_;  // collation keys, parallel to items_ when sorted
};

// Switches sorting on and duplicates off; normally while the list is still empty.
void makesorted(StringList& list);

}  // namespace vantelo::store
