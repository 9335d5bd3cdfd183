// The steps of a write through a temporary, the same on both backends, and the hook a test
// hears each step by: to stop a run there (the kill tests) or to make that step fail (the
// fault injector). The program sets no hook.
#pragma once

#include <functional>
#include <string_view>

#include "platform/status.h"

namespace vantelo::platform {

enum class Step {
    filling,  // the temporary holds a first part of a copy's bytes, and more may follow
    closing,  // every byte is written; the temporary is flushed (Windows) and closed next
    placing,  // the temporary is complete; the move into place comes next
    placed,   // the file is in place under its real name, for good
};

// Told each step of every copy and whole-file write, with the target's path as the call
// was given it. A non-zero code fails that step as the system's call would have failed,
// and the write ends as after such a failure; at `placed`, where nothing is left to fail,
// the answer is not asked.
using StepHook = std::function<Status(Step step, std::string_view target)>;

// What the hook makes of a step: done where no hook is set.
inline Status atstep(const StepHook& hook, Step step, std::string_view target) {
    return hook ? hook(step, target) : Status();
}

}  // namespace vantelo::platform
