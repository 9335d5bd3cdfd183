/*
 * Lower-cases names, finds the program's folder and walks folder searches. listfiles() runs a
 * FolderSearch to its end, gathers the plain files' lower-cased names and hands them to a sorted
 * StringList in one go, so that they are ordered once and not at each insertion.
 */
#include "store/listing.h"

#include <utility>
#include <vector>

#include "platform/paths.h"

namespace vantelo::store {

std::string lowername(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return name;
}

std::string exefolder(platform::Platform& platform) {
    std::string path = platform.programpath();
    std::size_t at = path.find_last_of("\\/:");
    if (at == std::string::npos) return "\\";
    // The separator found is the one appended, so a POSIX path stays in slashes.
    using platform::isseparator;
    char separator = isseparator(path[at]) ? path[at] : '\\';
    // For "C:\tools\a.exe" the cut falls before the last separator, which is then put back. After
    // a drive colon, as in "C:a.exe", the colon stays and the result is "C:\".
    bool cutbefore = isseparator(path[at]) && at > 0 && path[at - 1] != ':' &&
                     !isseparator(path[at - 1]);
    path.resize(cutbefore ? at : at + 1);
    path += separator;
    return path;
}

FolderSearch::FolderSearch(platform::Platform& platform, const std::string& mask,
                           std::uint32_t wanted)
    : platform_(platform) {
    status_ = platform_.findfirst(mask, wanted, handle_, entry_);
    open_ = status_.ok();
}

FolderSearch::~FolderSearch() {
    // A search that failed to open has no handle to close.
    if (open_) platform_.findclose(handle_);
}

void FolderSearch::next() {
    if (!more()) return;
    status_ = platform_.findnext(handle_, entry_);
}

StringList listfiles(platform::Platform& platform, const std::string& mask) {
    StringList result(platform);
    makesorted(result);
    std::vector<std::string> names;
    for (FolderSearch search(platform, mask, platform::attr_anyfile); search.more();
         search.next()) {
        if (plainfile(search.entry())) names.push_back(lowername(search.entry().name));
    }
    result.addall(std::move(names));
    return result;
}

}  // namespace vantelo::store
