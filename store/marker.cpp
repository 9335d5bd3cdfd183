/*
 * Names, writes, reads and lists the files that tell which patches are on and which Turn ON was
 * cut off. The patch's name is carried by the file's name alone, so both listings cut it out of
 * the names found and never open a file. markactive() and readmarkerline() share the texts head
 * and middle, and nowstamp() and parsestamp() share one layout, so a change to either writer needs
 * the same change in its reader.
 */
#include "store/marker.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "store/listing.h"
#include "store/patchfolder.h"

namespace vantelo::store {

namespace {

constexpr std::string_view head = "patch activated from path:", middle = " at time:";
constexpr std::string_view pendingsuffix = ".turning-on";

// The caller must see to it that at + count lies within the text. Only digits pass, so a sign or a
// space is refused; "07" gives 0 and then 7.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The month must be from 1 to 12, as it indexes the table. By the leap rule 2000 has a 29 February
// and 1900 has none.
int daysinmonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::string markername(const std::string& patchfolder) {
    return std::string(platform::basename(patchfolder)).append(markerextension);
}

std::string markerpath(const std::string& patchfolder) {
    return targetfolder(patchfolder) + markername(patchfolder);
}

std::string markerpatch(std::string_view marker) {
    // The last four characters go without a look at what they are, so only names that end in the
    // extension should come here. A shorter name gives "" because the cut is held to its length.
    marker.remove_suffix(std::min(marker.size(), markerextension.size()));
    return std::string(marker);
}

StringList listmarkers(platform::Platform& platform, const std::string& folder) {
    return listfiles(platform, folder + "*" + std::string(markerextension));
}

std::vector<ActivePatch> activepatches(platform::Platform& platform,
                                       const std::string& targetfolder) {
    // As listmarkers() finds them, but spelled as they are, and whatever their attributes.
    std::vector<std::string> names;
    // The sorted list carries names only, so what the attributes said is held beside it, under the
    // exact spelling that the list gives back.
    std::set<std::string> unlisted;
    for (FolderSearch search(platform, targetfolder + "*" + std::string(markerextension),
                             platform::attr_anyfile);
         search.more(); search.next()) {
        const platform::FindEntry& e = search.entry();
        if (!listedname(e.name) || (e.attributes & platform::attr_directory)) continue;
        names.push_back(e.name);
        if (!plainfile(e)) unlisted.insert(e.name);
    }
    StringList markers(platform);
    makesorted(markers);
    markers.addall(std::move(names));
    std::vector<ActivePatch> out;
    for (const std::string& marker : markers.items()) {
        std::string name = markerpatch(marker);
        if (name.empty()) continue;  // ".act" is not listed, but a name is never empty
        out.push_back({marker, name, targetfolder + name, !unlisted.count(marker)});
    }
    return out;
}

std::string pendingpath(const std::string& patchfolder) {
    return targetfolder(patchfolder) + "." + std::string(platform::basename(patchfolder)) +
           std::string(pendingsuffix);
}

std::vector<std::string> interruptedpatches(platform::Platform& platform,
                                            const std::string& targetfolder) {
    std::vector<std::string> names;
    for (FolderSearch search(platform, targetfolder + "*" + std::string(pendingsuffix),
                             platform::attr_anyfile);
         search.more(); search.next()) {
        const platform::FindEntry& e = search.entry();
        std::string_view name = e.name;
        // The length test asks for at least one character between the dot and the suffix.
        // ".night.turning-on" has 17 characters; less the dot and the 11 of the suffix, 5 are
        // left: "night".
        if ((e.attributes & platform::attr_directory) || !name.starts_with('.') ||
            name.size() <= pendingsuffix.size() + 1 || !name.ends_with(pendingsuffix))
            continue;
        names.emplace_back(name.substr(1, name.size() - 1 - pendingsuffix.size()));
    }
    StringList sorted(platform);
    makesorted(sorted);
    sorted.addall(std::move(names));
    return sorted.items();
}

std::string nowstamp(platform::Platform& platform) {
    platform::LocalTime t = platform.now();
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d--%02d-%02d-%02d", t.year, t.day, t.month,
                  t.hour, t.minute, t.second);
    return text;
}

void markactive(platform::Platform& platform, const std::string& markerpath) {
    // In the code page where the path fits, as every older version wrote it; else UTF-8.
    const std::string start =
        platform::filetext(std::string(head) + markerpath + std::string(middle));
    // start is kept apart from the stamp so that the check after a failed write can compare the
    // part that does not change with the time.
    std::string line = start + nowstamp(platform) + "\r\n";
    if (platform::Status written = platform.writefile(markerpath, line); !written.ok()) {
        // A marker cut short (a full disk) would list the patch as on: it goes. A whole
        // one that the write never reached stays.
        std::string there;
        // The stamp itself is not compared: a marker from an earlier Turn ON bears another time,
        // but one of the same width, so length, start and line end tell a whole one. Where the
        // file cannot be read it is left alone.
        if (platform.readfile(markerpath, there).ok() &&
            !(there.size() == line.size() && there.compare(0, start.size(), start) == 0 &&
              there.compare(there.size() - 2, 2, "\r\n") == 0))
            (void)platform.deletefile(markerpath);
        // The error raised is that of the write, whatever became of the removal.
        throw platform::InOutError(written.code());
    }
}

std::optional<platform::LocalTime> parsestamp(std::string_view s) {
    // yyyy-dd-mm--hh-mm-ss
    if (s.size() != 20) return std::nullopt;
    for (std::size_t at : {4, 7, 10, 11, 14, 17})
        if (s[at] != '-') return std::nullopt;
    platform::LocalTime t;
    if (!digits(s, 0, 4, t.year) || !digits(s, 5, 2, t.day) || !digits(s, 8, 2, t.month) ||
        !digits(s, 12, 2, t.hour) || !digits(s, 15, 2, t.minute) || !digits(s, 18, 2, t.second))
        return std::nullopt;
    // The month is tested before daysinmonth() uses it as an index. "2024-29-02--10-00-00" passes,
    // while the same day in 2023 does not.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysinmonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

MarkerLine readmarkerline(std::string_view bytes) {
    MarkerLine result;
    std::string_view line = bytes;
    // One line end at most is taken off, so a blank line after the text still makes it more than
    // one line.
    if (line.ends_with("\r\n"))
        line.remove_suffix(2);
    else if (line.ends_with('\n') || line.ends_with('\r'))
        line.remove_suffix(1);
    result.oneline = !line.empty() && line.find_first_of("\r\n") == std::string_view::npos;
    if (!result.oneline || !line.starts_with(head)) return result;
    // The last " at time:" is the one before the stamp; a path may hold the same words. The test
    // on at keeps the length of the path from going below zero.
    std::size_t at = line.rfind(middle);
    if (at == std::string_view::npos || at < head.size()) return result;
    result.path = std::string(line.substr(head.size(), at - head.size()));
    // A stamp that does not parse leaves when empty, but the path found is still given.
    result.when = parsestamp(line.substr(at + middle.size()));
    return result;
}

std::string isotime(const platform::LocalTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

}  // namespace vantelo::store
