#include "store/patchfolder.h"

#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace vantelo::store {

namespace {

// The parts left once "." and ".." are applied to the text, as the path rules apply them;
// `rooted` for a text that starts at a root (a separator, or a drive such as "C:").
std::vector<std::string_view> resolved(std::string_view text, bool& rooted, int& up) {
    rooted = false;
    up = 0;
    if (text.size() >= 2 && text[1] == ':') {
        rooted = true;
        text.remove_prefix(2);
    }
    if (!text.empty() && platform::isseparator(text[0])) rooted = true;
    std::vector<std::string_view> parts;
    for (std::string_view part : platform::PathParts(text)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            else if (!rooted)
                ++up;
            continue;
        }
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

std::string trimpatchfolder(std::string folder) {
    while (!folder.empty() && platform::isseparator(folder.back())) folder.pop_back();
    return folder;
}

std::string patchfolderrefusal(const std::string& folder) {
    const std::string quoted = "\"" + folder + "\"";
    if (folder.empty()) return "Not a patch folder: \"\" names no folder";
    std::string_view base = platform::basename(folder);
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
