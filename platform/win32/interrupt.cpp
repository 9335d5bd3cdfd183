// Ctrl+C, Ctrl+Break and a console's close set the flag. The system runs the handler on a
// thread of its own; for a close it ends the process once the handler returns, so that
// one waits a little for the switch to put things back.
#include "platform/interrupt.h"

#include <windows.h>

namespace vantelo::platform {

namespace {

std::atomic<bool>* requested = nullptr;

BOOL WINAPI onevent(DWORD event) {
    if (!requested || requested->exchange(true)) return FALSE;  // twice: the usual end
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(4000);
    return TRUE;
}

}  // namespace

void stoponinterrupt(std::atomic<bool>& flag) {
    requested = &flag;
    SetConsoleCtrlHandler(onevent, TRUE);
}

}  // namespace vantelo::platform
