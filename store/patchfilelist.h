// The patch file list: one entry per line, read exactly as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace vantelo::store {

inline constexpr const char* patchfilelistname = "patchfilelist.txt";

// The patch folder's list: P + "\patchfilelist.txt".
inline std::string patchfilelistpath(const std::string& patchfolder) {
    return patchfolder + "\\" + patchfilelistname;
}

// Entries of the list's bytes: the text ends at the first NUL; CR LF, CR and LF each end
// one entry; nothing is trimmed and empty entries stay.
std::vector<std::string> parsefilelist(std::string_view bytes);

// A list whose text holds a NUL (UTF-16 saved without its byte-order mark, or not a text at
// all): the names after it are not cut away without a word.
class ListNulError : public platform::Error {
public:
    ListNulError(const std::string& path, std::size_t line)
        : Error("Cannot read file " + path + ": line " + std::to_string(line) +
                " holds a NUL byte (not a text list)") {}
};

// The names a list file gives, as a switch takes them: its bytes read by the editors' rule
// (platform::decodetext: UTF-16 after its byte-order mark; else no byte-order mark, UTF-8
// where valid, else the code page), then parsefilelist(), and an empty line names no file.
// Raises ListNulError, naming `path`, for a text that holds a NUL.
std::vector<std::string> listednames(std::string_view bytes, const std::string& path);

}  // namespace vantelo::store
