/*
 * Records SIGINT and SIGTERM in a process-wide flag while a guard lives. The constructor clears
 * the flag before it installs the handler, so no signal caught by it is lost; the destructor puts
 * the previous handlers back.
 */
#include "cli/interrupt_guard.h"

#include <unistd.h>

#include <atomic>

namespace orvanta::cli {

namespace {

std::atomic<bool> gInterrupted{false};
std::atomic<bool> gSecondEnds{false};

void OnInterrupt(int)
{
    // _exit skips destructors and atexit handlers, which must not run from a signal handler.
    if (gInterrupted && gSecondEnds)
        _exit(130);
    gInterrupted = true;
}

}  // namespace

InterruptGuard::InterruptGuard(bool secondEnds)
{
    gInterrupted = false;
    gSecondEnds = secondEnds;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
    sigaction(SIGTERM, &action, &previousTerm_);
}

InterruptGuard::~InterruptGuard()
{
    gSecondEnds = false;
    sigaction(SIGINT, &previous_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
}

bool InterruptGuard::Interrupted()
{
    return gInterrupted;
}

}  // namespace orvanta::cli
