// The steps of a copy at which a test stops a run to kill it there. The program sets no
// hook; a test's child process sets one that waits where the test wants it to die.
#pragma once

#include <string_view>

namespace vantelo::platform::win32 {

enum class CopyStep {
    filling,  // the temporary holds the first part of a file's bytes, not yet all
    placing,  // the temporary is complete and flushed; the move into place comes next
    placed,   // the file is in place under its real name
};

// `target`: the path of the file being written, as the copy or write was asked for it.
using CopyHook = void (*)(CopyStep step, std::wstring_view target);
void setcopyhook(CopyHook hook);

}  // namespace vantelo::platform::win32
