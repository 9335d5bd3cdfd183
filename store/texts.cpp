#include "store/texts.h"

#include "platform/errortext.h"
#include "platform/platform.h"

namespace vantelo::store {

namespace {

// A heading and the first 20 lines, then how many more there are.
std::string summary(std::string text, const std::vector<std::string>& lines) {
    constexpr std::size_t shown = 20;
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i) text += "\n" + lines[i];
    if (lines.size() > shown) text += "\n... and " + std::to_string(lines.size() - shown) + " more";
    return text;
}

}  // namespace

std::string skipmessage(const std::string& name) {
    return "Not processing file: " + name +
           " uncheck \"Do not overwrite critical RB files if you want this file processed. "
           "It may render your game unusable...";
}

std::string failuresummary(Direction direction, const std::vector<std::string>& names,
                           const std::vector<std::string>& reasons) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < names.size(); ++i)
        lines.push_back(names[i] + " (" + reasons[i] + ")");
    return summary(direction == Direction::on ? "Some files could not be copied:"
                                              : "Some files could not be deleted:",
                   lines);
}

std::string changedsummary(const std::vector<std::string>& lines) {
    return summary("Some files were changed since the patch was turned on and were left in place:",
                   lines);
}

std::string missingsummary(const std::vector<std::string>& names) {
    return summary("Listed in patchfilelist.txt but missing from the patch folder:", names);
}

std::string notonquestion(const std::string& patchfolder) {
    return patchfolder +
           " is not turned on. Turn OFF would delete every file of the game folder that equals "
           "one of its files. Go on?";
}

std::string foldermissingmessage(const std::string& patchfolder) {
    return "Patch folder not found: " + patchfolder +
           ". Its copies could not be found without the folder and were left in place; only "
           "the marker was deleted.";
}

std::string interruptedmessage(const std::string& patch) {
    return "Turn ON of " + patch +
           " was interrupted before it ended: some of its files may be in place and it has no "
           "marker. Turn " +
           patch + " on again, or off.";
}

std::string failurereason(int code) {
    switch (code) {
    case platform::error_file_not_found: return "no such file";
    case platform::error_path_not_found: return "target folder missing";
    case platform::error_access_denied: return "access denied";
    case 19:                        // write-protected medium
    case 6009: return "read-only";  // read-only file
    case 32:                        // sharing violation
    case 33: return "in use";       // lock violation
    case 39:                        // handle disk full
    case 112: return "disk full";
    case 223: return "too large";
    case 267: return "not a file: folder";           // a folder where a file was asked for
    case 1920:                                       // cannot access the file (a link)
    case 1921: return "not a file: link";            // a link that cannot be resolved
    case platform::error_invalid_name:               // a device's name, or no name at all
    case 161: return "name not allowed on Windows";  // bad path name
    default: break;
    }
    // Never a bare number: the system's words go with it.
    std::string words = platform::systemerrortext(code);
    return "error " + std::to_string(code) + ": " + (words.empty() ? "unknown error" : words);
}

std::string errorboxtext(std::string text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace vantelo::store
