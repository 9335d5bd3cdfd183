// Which texts can name a patch folder at all.
#pragma once

#include <string>

#include "platform/errors.h"

namespace vantelo::store {

// A patch folder that cannot be switched; its text names the folder and why.
class PatchFolderError : public platform::Error {
public:
    using platform::Error::Error;
};

// The text with its trailing separators dropped: "P\" and "P/" are P.
std::string trimpatchfolder(std::string folder);

// The folder a patch folder's files go into, its parent: P + "\..\".
inline std::string targetfolder(const std::string& patchfolder) { return patchfolder + "\\..\\"; }

// Why the (trimmed) text cannot be a patch folder, as a message naming it; empty when it
// can. Refused: an empty text, a name that is "." or "..", a text that resolves to the
// current folder, and a folder whose parent, the target, would be a file system's root.
std::string patchfolderrefusal(const std::string& folder);

}  // namespace vantelo::store
