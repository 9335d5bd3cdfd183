#include "store/switching.h"

#include <cstdio>
#include <string_view>

#include "platform/errors.h"
#include "store/listing.h"
#include "store/patchfilelist.h"

namespace vantelo::store {

namespace {

bool isseparator(char c) { return c == '\\' || c == '/'; }

bool contains(const char* list, const std::string& name) {
    return !name.empty() && std::string_view(list).find(lowername(name)) != std::string_view::npos;
}

// The name as the file system will take it: "." and empty parts gone, and each part but
// ".." without the trailing dots and spaces that Windows drops. So ".\rb.vol", "/rb.vol"
// or "rb.vol." name the file rb.vol itself; "..\rb.vol" still climbs out.
std::string resolvedname(std::string_view name) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isseparator(name[i])) continue;
        std::string_view part = name.substr(start, i - start);
        start = i + 1;
        while (part != ".." && !part.empty() && (part.back() == '.' || part.back() == ' '))
            part.remove_suffix(1);
        if (part.empty()) continue;
        if (!out.empty()) out += '\\';
        out += part;
    }
    return out;
}

// The name as written is tested as the critical test has it; what it resolves to is
// tested too, so that no other spelling of a critical name gets past cautious mode.
bool critical(const std::string& name, const char* list) {
    return contains(list, name) || contains(list, resolvedname(name));
}

std::string skipmessage(const std::string& name) {
    return "Not processing file: " + name +
           " uncheck \"Do not overwrite critical RB files if you want this file processed. "
           "It may render your game unusable...";
}

// "/" separates on every platform the program runs on, so it counts here as "\" does:
// otherwise "../../x" would reach outside the target folder.
bool climbs(std::string_view entry) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= entry.size(); ++i) {
        if (i == entry.size() || isseparator(entry[i])) {
            if (entry.substr(start, i - start) == "..") return true;
            start = i + 1;
        }
    }
    return false;
}

// The text after the last separator or colon.
std::string basename(const std::string& path) {
    std::size_t at = path.find_last_of("\\/:");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string failuresummary(Direction direction, const std::vector<std::string>& failed) {
    constexpr std::size_t shown = 20;
    std::string text = direction == Direction::on ? "Some files could not be copied:"
                                                  : "Some files could not be deleted:";
    for (std::size_t i = 0; i < failed.size() && i < shown; ++i) text += "\n" + failed[i];
    if (failed.size() > shown)
        text += "\n... and " + std::to_string(failed.size() - shown) + " more";
    return text;
}

// One name of either mode; a failure counts only where the file was there to copy or delete.
void handle(platform::Platform& platform, const std::string& patchfolder, const std::string& name,
            Direction direction, SwitchReport& report) {
    std::string target = patchfolder + "\\..\\" + name;
    if (direction == Direction::off) {
        if (!platform.deletefile(target) && platform.fileexists(target))
            report.failed.push_back(name);
    } else {
        if (!copyover(platform, patchfolder + "\\" + name, target)) report.failed.push_back(name);
    }
}

void listedmode(platform::Platform& platform, const std::string& patchfolder,
                const std::string& listpath, Direction direction, bool cautious,
                const MessageSink& show, SwitchReport& report) {
    std::string bytes;
    if (platform.readfile(listpath, bytes) != 0) throw platform::FileOpenError(listpath);
    const std::vector<std::string> entries = parsefilelist(bytes);
    for (const std::string& name : entries) {
        if (cautious && critical(name, criticallisted)) {
            show(skipmessage(name));
            continue;
        }
        if (climbs(name)) continue;
        handle(platform, patchfolder, name, direction, report);
    }
}

void wholefoldermode(platform::Platform& platform, const std::string& patchfolder,
                     Direction direction, bool cautious, const MessageSink& show,
                     SwitchReport& report) {
    for (FolderSearch search(platform, patchfolder + "\\*.*", 63); search.more(); search.next()) {
        const platform::FindEntry& entry = search.entry();
        if (entry.name.empty() || entry.name[0] == '.') continue;
        if (cautious && critical(entry.name, criticalwholefolder)) {
            show(skipmessage(entry.name));
            continue;
        }
        // A subfolder has nothing to copy; turning off still deletes a file of its name.
        if (direction == Direction::on && (entry.attributes & platform::attr_directory)) continue;
        handle(platform, patchfolder, entry.name, direction, report);
    }
    // Files that no path can name cannot be copied: named as failed, not dropped.
    if (direction == Direction::off) return;
    for (const platform::FindEntry& entry : platform.unreachable(patchfolder + "\\*.*")) {
        if (entry.name[0] == '.') continue;
        if (cautious && critical(entry.name, criticalwholefolder)) show(skipmessage(entry.name));
        else if (!(entry.attributes & platform::attr_directory)) report.failed.push_back(entry.name);
    }
}

}  // namespace

bool copyover(platform::Platform& platform, const std::string& source, const std::string& target) {
    // Trying the copy first spares the existence test on the common path; a source that
    // is missing or a folder fails the copy and is then told apart from a real failure.
    return platform.copyfile(source, target) || !platform.fileexists(source);
}

std::string nowstamp(platform::Platform& platform) {
    platform::LocalTime t = platform.now();
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d--%02d-%02d-%02d", t.year, t.day, t.month,
                  t.hour, t.minute, t.second);
    return text;
}

void markactive(platform::Platform& platform, const std::string& markerpath) {
    std::string line = "patch activated from path:" + markerpath + " at time:" +
                       nowstamp(platform) + "\r\n";
    if (int code = platform.writefile(markerpath, line)) throw platform::InOutError(code);
}

SwitchReport switchpatch(platform::Platform& platform, const std::string& patchfolder,
                         Direction direction, bool cautious, const MessageSink& show) {
    SwitchReport report;
    std::string listpath = patchfolder + "\\" + patchfilelistname;
    if (platform.fileexists(listpath))
        listedmode(platform, patchfolder, listpath, direction, cautious, show, report);
    else
        wholefoldermode(platform, patchfolder, direction, cautious, show, report);

    if (!report.failed.empty()) show(failuresummary(direction, report.failed));

    std::string marker = patchfolder + "\\..\\" + basename(patchfolder) + ".act";
    if (direction == Direction::on)
        markactive(platform, marker);
    else if (platform.fileexists(marker))
        platform.deletefile(marker);
    return report;
}

}  // namespace vantelo::store
