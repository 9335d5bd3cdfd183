// Turning one patch folder on or off: carrying out what decide() settled.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"

namespace vantelo::store {

// Shows one message and returns when the user has closed it.
using MessageSink = std::function<void(const std::string& text)>;

// What went wrong without an error, by the names' fates.
struct SwitchReport {
    // fails: the entries whose copy (on) or deletion (off) failed although the file was
    // there (and, off, a marker that could not be deleted), each with its reason in
    // `reasons`.
    std::vector<std::string> fails;
    std::vector<std::string> reasons;
    // changed: off, the names left in place because the target no longer held the patch's
    // copy.
    std::vector<std::string> changed;

    void fail(const std::string& name, const std::string& reason) {
        fails.push_back(name);
        reasons.push_back(reason);
    }
};

struct SwitchOptions {
    // Called with the names handled so far and the names in all, before the first and
    // after each, so that a caller can show how far the switch is.
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Called once when the switch has waited a second for another run of the program
    // that is switching into the same target folder.
    std::function<void()> waiting;
};

// Raises FileOpenError (a patch file list that cannot be read, nothing touched) or
// InOutError (the marker could not be written, after every name was handled).
SwitchReport switchpatch(platform::Platform& platform, const std::string& patchfolder,
                         Direction direction, bool cautious, const MessageSink& show,
                         const SwitchOptions& options = {});

}  // namespace vantelo::store
