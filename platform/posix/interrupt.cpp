// SIGINT and SIGTERM set the flag; the handler does nothing else a signal may not do.
#include "platform/interrupt.h"

#include <signal.h>

namespace vantelo::platform {

namespace {

std::atomic<bool>* requested = nullptr;

void onsignal(int signal) {
    if (requested && !requested->exchange(true)) return;
    // Asked twice: the usual end, by the signal's own default.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigaction(signal, &plain, nullptr);
    raise(signal);
}

}  // namespace

void stoponinterrupt(std::atomic<bool>& flag) {
    requested = &flag;
    struct sigaction action {};
    action.sa_handler = onsignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

}  // namespace vantelo::platform
