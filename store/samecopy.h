// Whether a target file is still the copy a patch put there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vantelo::store {

// A copy keeps its source's size and last-write time, so a target with both is still that
// copy, unless `bytes`: another file of that name has that size and time too (two patches
// unpacked from archives of a two-second grain), and only the bytes tell. Where only the
// time differs (a file system that rounds times) the bytes decide as well. Anything but a
// plain file on either side is not the copy.
bool stillthecopy(platform::Platform& platform, const std::string& source,
                  const platform::FileFacts& sourcefacts, const std::string& target,
                  const platform::FileFacts& targetfacts, bool bytes = false);

// The same, looking both files up first; the bytes always decide where the sizes agree.
bool stillthecopy(platform::Platform& platform, const std::string& source,
                  const std::string& target);

// The other patch folders of a target folder (its subfolders but the patch's own): a
// target whose size and time one of their files of that name has too is told by its bytes.
class Lookalikes {
public:
    // `targetfolder` is "" or ends in a separator.
    Lookalikes(platform::Platform& platform, const std::string& targetfolder, std::string_view own);
    bool doubt(const std::string& name, const platform::FileFacts& target) const;

private:
    platform::Platform& platform_;
    std::string targetfolder_;
    std::vector<std::string> folders_;
};

}  // namespace vantelo::store
