// Names and listings: the lower-casing of names, the program folder, plain-file listings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "store/namelist.h"

namespace vantelo::store {

// A to Z become a to z; every other byte stays.
std::string lowername(std::string name);

// The program folder, always ending in a separator; asked afresh at every call.
std::string exefolder(platform::Platform& platform);

// A name that the listings and a whole folder's switch take part: none with a leading "."
// (the program's own records and temporaries among them).
constexpr bool listedname(std::string_view name) { return !name.empty() && name[0] != '.'; }

// A plain file as the listings take it: the attribute word exactly 32, archive alone.
constexpr bool plainfile(const platform::FindEntry& e) {
    return listedname(e.name) && e.attributes == platform::attr_archive;
}

// A subfolder that can be a patch folder.
constexpr bool patchfolderentry(const platform::FindEntry& e) {
    return listedname(e.name) && (e.attributes & platform::attr_directory);
}

// A new name list of the lower-cased names of the plain files matching the mask.
StringList listfiles(platform::Platform& platform, const std::string& mask);

// One folder search, closed exactly once when it goes out of scope.
class FolderSearch {
public:
    FolderSearch(platform::Platform& platform, const std::string& mask, std::uint32_t wanted);
    ~FolderSearch();
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;

    // The current entry, valid while more() is true.
    const platform::FindEntry& entry() const { return entry_; }
    bool more() const { return open_ && status_.ok(); }
    void next();

private:
    platform::Platform& platform_;
    platform::SearchHandle handle_;
    platform::FindEntry entry_;
    platform::Status status_;
    bool open_ = false;
};

}  // namespace vantelo::store
