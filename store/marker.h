// The activation marker "<patch>.act" in a patch's target folder: its name and path, its
// one line with the time stamp, writing it, reading it back, and listing a folder's markers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "store/namelist.h"

namespace vantelo::store {

inline constexpr std::string_view markerextension = ".act";

// The patch folder's base name followed by ".act".
std::string markername(const std::string& patchfolder);
// Where the patch folder's marker lies: its target folder followed by markername().
std::string markerpath(const std::string& patchfolder);
// The patch of a marker as listed: the marker's name without ".act".
std::string markerpatch(std::string_view marker);

// The markers in a folder ("" for the current one, else ending in a separator), as the
// main window lists them: listfiles() of "*.act".
StringList listmarkers(platform::Platform& platform, const std::string& folder);

struct ActivePatch {
    std::string marker;       // the marker's name as listed ("nightsky.act")
    std::string name;         // the patch folder's name: markerpatch() of the marker
    std::string patchfolder;  // the target folder followed by that name
    // The window lists the marker (listmarkers(): its attribute word the archive bit
    // alone); a read-only, hidden or system one is a marker all the same.
    bool listed = true;
};

// The patches whose markers lie in a target folder ("" or ending in a separator), in the
// order listmarkers() gives, each spelled as the disk spells its marker: every file of a
// marker's name, also those the window does not list.
std::vector<ActivePatch> activepatches(platform::Platform& platform,
                                       const std::string& targetfolder);

// A Turn ON that has begun and not ended leaves a record beside the marker's place, so
// that a run killed half-way is told: "." + the patch folder's base name + ".turning-on", in
// the target folder, which no listing of markers or patch folders shows.
std::string pendingpath(const std::string& patchfolder);
// The patches whose Turn ON in a target folder ("" or ending in a separator) was cut off
// before it ended, by the base names of their folders, in collation order.
std::vector<std::string> interruptedpatches(platform::Platform& platform,
                                            const std::string& targetfolder);

// "yyyy-dd-mm--hh-mm-ss" of the local clock.
std::string nowstamp(platform::Platform& platform);

// Creates or empties the marker and writes its one line, "patch activated from path:M at
// time:T" and CR LF, naming its own path and nowstamp(); raises InOutError.
void markactive(platform::Platform& platform, const std::string& markerpath);

struct MarkerLine {
    bool oneline = false;  // one line, with or without its line end
    std::string path;      // the path it names, where the line has the marker's form
    std::optional<platform::LocalTime> when;  // the stamp, where it parses
};

// A marker's bytes read back, as markactive() writes them.
MarkerLine readmarkerline(std::string_view bytes);

// "yyyy-dd-mm--hh-mm-ss": day before month, every field in its range (a day that the
// month does not have does not parse, so a swapped day and month is caught where the day
// is above 12).
std::optional<platform::LocalTime> parsestamp(std::string_view stamp);

// "yyyy-mm-dd hh:mm:ss", the order a reader expects.
std::string isotime(const platform::LocalTime& t);

}  // namespace vantelo::store
