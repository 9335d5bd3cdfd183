// The patch file list: one entry per line, read exactly as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantelo::store {

inline constexpr const char* patchfilelistname = "patchfilelist.txt";

// The patch folder's list: P + "\patchfilelist.txt".
inline std::string patchfilelistpath(const std::string& patchfolder) {
    return patchfolder + "\\" + patchfilelistname;
}

// Entries of the list's bytes: the text ends at the first NUL; CR LF, CR and LF each end
// one entry; nothing is trimmed and empty entries stay.
std::vector<std::string> parsefilelist(std::string_view bytes);

// The names a list file gives, as a switch takes them: its bytes read by the editors' rule
// (platform::decodetext: no byte-order mark, UTF-8 where valid, else the code page), then
// parsefilelist(), and an empty line names no file.
std::vector<std::string> listednames(std::string_view bytes);

}  // namespace vantelo::store
