// Path text in the program's terms turned into something the POSIX file system can walk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantelo::platform::posix {

// A path with "." and ".." already applied to its text.
struct PathText {
    bool valid = false;  // false: the text names nothing (empty, drive, NUL byte)
    bool absolute = false;
    int up = 0;             // leading ".." of a relative path, left for the disk
    bool trailing = false;  // ended in a separator
    std::vector<std::string> parts;
};

PathText resolvepath(std::string_view path);

// The folder that holds parts[0..count) as text the kernel accepts ("." for the current
// folder, "/" for the root); count defaults to all parts.
std::string foldertext(const PathText& p, std::size_t count);
// Joins a folder text from foldertext() and a name.
std::string childtext(const std::string& folder, std::string_view name);

}  // namespace vantelo::platform::posix
