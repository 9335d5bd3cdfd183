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

}  // namespace vantelo::store
