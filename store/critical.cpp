#include "store/critical.h"

#include "platform/paths.h"
#include "store/listing.h"

namespace vantelo::store {

namespace {

// A substring test on purpose, not a test of whole names: whatever the lowered name is part
// of the list's text counts as critical ("rb.vol", but also "vol", "b.v" or "dat wait"),
// so cautious mode errs on the side of the game's files, as it always has.
bool contains(const char* list, const std::string& name) {
    return !name.empty() && std::string_view(list).find(lowername(name)) != std::string_view::npos;
}

// The name as the file system will take it: "." and empty parts gone, and each part but
// ".." without the trailing dots and spaces that Windows drops. So ".\rb.vol", "/rb.vol"
// or "rb.vol." name the file rb.vol itself; "..\rb.vol" still climbs out.
std::string resolvedname(std::string_view name) {
    std::string out;
    for (std::string_view part : platform::PathParts(name)) {
        while (part != ".." && !part.empty() && (part.back() == '.' || part.back() == ' '))
            part.remove_suffix(1);
        if (part.empty()) continue;
        if (!out.empty()) out += '\\';
        out += part;
    }
    return out;
}

}  // namespace

// The name as written is tested as the critical test has it; what it resolves to is
// tested too, so that no other spelling of a critical name gets past cautious mode.
bool critical(const std::string& name, const char* list) {
    return contains(list, name) || contains(list, resolvedname(name));
}

bool haspath(std::string_view name) { return resolvedname(name).find('\\') != std::string::npos; }

}  // namespace vantelo::store
