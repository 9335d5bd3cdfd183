#include "store/patchfolder.h"

#include <string_view>
#include <vector>

namespace vantelo::store {

namespace {

bool isseparator(char c) { return c == '\\' || c == '/'; }

// The parts left once "." and ".." are applied to the text, as the path rules apply them;
// `rooted` for a text that starts at a root (a separator, or a drive such as "C:").
std::vector<std::string_view> resolved(std::string_view text, bool& rooted, int& up) {
    rooted = false;
    up = 0;
    if (text.size() >= 2 && text[1] == ':') {
        rooted = true;
        text.remove_prefix(2);
    }
    if (!text.empty() && isseparator(text[0])) rooted = true;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isseparator(text[i])) continue;
        std::string_view part = text.substr(start, i - start);
        start = i + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            else if (!rooted) ++up;
            continue;
        }
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

std::string trimpatchfolder(std::string folder) {
    while (!folder.empty() && isseparator(folder.back())) folder.pop_back();
    return folder;
}

std::string patchfolderrefusal(const std::string& folder) {
    const std::string quoted = "\"" + folder + "\"";
    if (folder.empty()) return "Not a patch folder: \"\" names no folder";
    std::size_t at = folder.find_last_of("\\/:");
    std::string_view base = std::string_view(folder).substr(at == std::string::npos ? 0 : at + 1);
    bool rooted = false;
    int up = 0;
    auto parts = resolved(folder, rooted, up);
    if (base.empty() || base == "." || base == ".." || (parts.empty() && up == 0))
        return "Not a patch folder: " + quoted + " names no folder of its own";
    if (rooted && parts.size() <= 1)
        return "Not a patch folder: " + quoted +
               " lies in the root of the file system, which is no game folder";
    return {};
}

}  // namespace vantelo::store
