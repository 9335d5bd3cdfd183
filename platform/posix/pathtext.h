// Path text in the program's terms turned into something the POSIX file system can walk,
// and the case folding that lets names be found whatever their case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantelo::platform::posix {

// A path with "." and ".." already applied to its text.
struct PathText {
    bool valid = false;     // false: the text names nothing (empty, drive, NUL byte)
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

bool validutf8(std::string_view s);
// Unicode simple case folding for valid UTF-8; anything else is code page 1252 text,
// lowered as that code page lowers it.
std::string foldname(std::string_view name);

}  // namespace vantelo::platform::posix
