// Turning one patch folder on or off: carrying out what decide() settled.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/decision.h"
#include "store/reason.h"
#include "store/settle.h"

namespace vantelo::store {

// Shows one message and returns when the user has closed it.
using MessageSink = std::function<void(const std::string& text)>;

// What went wrong without an error, by the names' fates.
struct SwitchReport {
    // fails: the entries whose copy (on) or deletion (off) failed although the file was
    // there (and, off, a marker that could not be deleted), each with its reason in
    // `reasons`.
    std::vector<std::string> fails;
    std::vector<Reason> reasons;
    // changed: off, the names left in place because the target no longer held the patch's
    // copy, or held the same copy as another active patch's.
    std::vector<std::string> changed;
    // missing: on, the names of the patch file list that the patch folder lacks.
    std::vector<std::string> missing;
    // Off of a patch that was not on, and the caller's confirm said no: nothing was done.
    bool declined = false;
    // Stopped on purpose (SwitchOptions::stop) before its commit: everything was put back.
    bool stopped = false;
    // Off of a patch whose folder is gone: its copies stayed, as nothing tells them.
    bool foldermissing = false;
    // The patches whose Turn ON into this target folder an older version had cut off,
    // told before this switch began.
    std::vector<std::string> interrupted;
    // The switches into this target folder that were cut off, settled (and told) before
    // this one began.
    std::vector<Settled> settled;

    // Something was not done as asked: a failure, a name left, a listed name missing.
    bool incomplete() const {
        return !fails.empty() || !changed.empty() || !missing.empty() || foldermissing;
    }

    void fail(const std::string& name, Reason reason) {
        fails.push_back(name);
        reasons.push_back(reason);
    }
};

// The steps of a switch, in order, as its progress tells them.
enum class Phase {
    deciding,    // looking at every name; nothing changed yet
    preparing,   // copies written beside their targets, names moved aside
    committing,  // the prepared files put in place, then the marker
};

struct SwitchOptions {
    // Called with the phase, the names handled so far in it and its names in all: before
    // the first and after each, so that a caller can show how far the switch is.
    std::function<void(Phase phase, std::size_t done, std::size_t total)> progress;
    // Set by another thread (or a signal handler) to stop the switch: before its commit it
    // puts everything back and returns with `stopped`; a commit under way is finished.
    const std::atomic<bool>* stop = nullptr;
    // Called once when the switch has waited a second for another run of the program
    // that is switching into the same target folder.
    std::function<void()> waiting;
    // Turning off a patch that is not on (no marker) would delete every game file that
    // equals one of its files: asked with notonquestion() first, and only true goes on.
    // Unset, such a switch does nothing (declined).
    std::function<bool(const std::string& question)> confirm;
};

// Happens wholly or not at all: every name is prepared (copies written as temporaries,
// names moved aside) under a journal before the first takes its place, so that a switch cut
// off is settled by the next run, and a switch stopped before its commit puts everything
// back. A name that fails is told and the rest goes on. Raises FileOpenError (a patch file
// list that cannot be read, nothing touched) or InOutError (the journal or the marker could
// not be written: everything put back).
SwitchReport switchpatch(platform::Platform& platform, const std::string& patchfolder,
                         Direction direction, bool cautious, const MessageSink& show,
                         const SwitchOptions& options = {});

}  // namespace vantelo::store
