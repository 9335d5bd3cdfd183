// Path text as the program writes it: "\" and "/" both separate, and a drive ("C:") ends
// the text before it. One reading for the backends and the store, so that no two places cut
// a path differently.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantelo::platform {

constexpr bool isseparator(char c) { return c == '\\' || c == '/'; }

// The parts of a path between its separators, in order, empty ones included: "\a\\b\"
// gives "", "a", "", "b", "". Used as `for (std::string_view part : PathParts(path))`.
class PathParts {
public:
    explicit PathParts(std::string_view path) : path_(path) {}

    class iterator {
    public:
        iterator(std::string_view path, std::size_t start) : path_(path), start_(start) { find(); }
        std::string_view operator*() const { return path_.substr(start_, end_ - start_); }
        iterator& operator++() {
            start_ = end_ + 1;
            find();
            return *this;
        }
        bool operator==(const iterator& other) const { return start_ == other.start_; }
        // The part runs to the end of the text: no separator follows it.
        bool last() const { return end_ == path_.size(); }

    private:
        void find() {
            end_ = start_;
            while (end_ < path_.size() && !isseparator(path_[end_])) ++end_;
        }

        std::string_view path_;
        std::size_t start_, end_ = 0;
    };

    iterator begin() const { return {path_, 0}; }
    iterator end() const { return {path_, path_.size() + 1}; }

private:
    std::string_view path_;
};

// The text after the last separator: the last part of a path.
constexpr std::string_view lastpart(std::string_view path) {
    std::size_t at = path.find_last_of("\\/");
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

// The text after the last separator or drive colon ("C:x" gives "x"): the name that a path
// gives its file or folder.
constexpr std::string_view basename(std::string_view path) {
    std::size_t at = path.find_last_of("\\/:");
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

}  // namespace vantelo::platform
