// Folder search, and the entries it passes over because no path can name them.
#include <windows.h>

#include "platform/devicename.h"
#include "platform/win32/platform.h"
#include "platform/win32/wide.h"

namespace vantelo::platform::win32 {

namespace {

// The state behind a SearchHandle: findfirst allocates it, findclose frees it. `excluded` is fixed
// at the start, so that findnext filters exactly as findfirst did.
struct Search {
    HANDLE handle;
    DWORD excluded;
};

void take(const WIN32_FIND_DATAW& data, FindEntry& entry) {
    entry.name = narrow(data.cFileName);
    entry.attributes = data.dwFileAttributes;
}

// Moves to the next entry that carries no excluded bit and that a path can name; failed
// with the code that ended the search.
Status skipexcluded(Search& search, WIN32_FIND_DATAW& data) {
    // Tests the entry already in `data` before moving on, so a caller must have fetched one first;
    // findnext does so itself.
    while ((data.dwFileAttributes & search.excluded) || isdevicename(narrow(data.cFileName))) {
        if (!FindNextFileW(search.handle, &data)) return systemerror();
    }
    return {};
}

}  // namespace

Status Win32Platform::findfirst(const std::string& mask, std::uint32_t wanted, SearchHandle& search,
                                FindEntry& entry) {
    // Stays null unless an entry is found, so findclose after a failed findfirst does nothing.
    search.state = nullptr;
    if (!named(mask)) return ERROR_INVALID_NAME;
    WIN32_FIND_DATAW data;
    HANDLE handle = FindFirstFileW(widen(mask).c_str(), &data);
    if (handle == INVALID_HANDLE_VALUE) return systemerror();
    auto* state = new Search{handle, passedover(wanted)};
    // Entries may match the mask and yet all be passed over; the caller then gets no state to
    // close, so both are released here.
    if (Status skipped = skipexcluded(*state, data); !skipped.ok()) {
        FindClose(handle);
        delete state;
        return skipped;
    }
    take(data, entry);
    search.state = state;
    return {};
}

Status Win32Platform::findnext(SearchHandle search, FindEntry& entry) {
    auto* state = static_cast<Search*>(search.state);
    if (!state) return ERROR_INVALID_HANDLE;
    WIN32_FIND_DATAW data;
    if (!FindNextFileW(state->handle, &data)) return systemerror();
    // The end of the search frees nothing: findclose is still due.
    if (Status skipped = skipexcluded(*state, data); !skipped.ok()) return skipped;
    take(data, entry);
    return {};
}

void Win32Platform::findclose(SearchHandle search) {
    auto* state = static_cast<Search*>(search.state);
    if (!state) return;
    FindClose(state->handle);
    // The handle came by value, so the caller's copy still holds this pointer: close once, and
    // search no further with it.
    delete state;
}

std::vector<FindEntry> Win32Platform::unreachable(const std::string& mask) {
    std::vector<FindEntry> out;
    if (!named(mask)) return out;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(widen(mask).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return out;
    do {
        std::string name = narrow(data.cFileName);
        // Attributes are not filtered here, so hidden entries are listed too.
        if (isdevicename(name)) out.push_back(FindEntry{std::move(name), data.dwFileAttributes});
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return out;
}

}  // namespace vantelo::platform::win32
