#include "windows/folderscan.h"

#include "store/candidates.h"

namespace vantelo::windows {

// The rule lives in the store, so that vantelo-cli offers the same candidates.
std::vector<std::string> scanfolders(platform::Platform& platform) {
    return store::scanfolders(platform);
}

}  // namespace vantelo::windows
