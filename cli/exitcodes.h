// The exit statuses every verb shares.
#pragma once

namespace vantelo::cli {

// ok: all handled / nothing found; failed: something could not be done, would fail, is
// not intact or conflicts; error: the operation ended with an error; usage: the command
// line was wrong (as in BSD's sysexits.h); stopped: a switch was asked to stop (Ctrl+C,
// SIGTERM) and put everything back, as a shell reports a process that Ctrl+C ended.
constexpr int exit_ok = 0, exit_failed = 1, exit_error = 2, exit_usage = 64, exit_stopped = 130;

}  // namespace vantelo::cli
