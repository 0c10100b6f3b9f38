/*
 * Turns signals into a flag that the program polls; the handler does nothing else, since little
 * may be called inside one.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace qm {
namespace {
volatile std::sig_atomic_t quitRequested = 0;

extern "C" void OnQuitSignal(int) { quitRequested = 1; }
}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::Requested() { return quitRequested != 0; }
void QuitSignals::Clear() { quitRequested = 0; }
void QuitSignals::Request() { quitRequested = 1; }

}  // namespace qm
