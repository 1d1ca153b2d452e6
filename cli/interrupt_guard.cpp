/*
 * Raises one shared flag on SIGINT or SIGTERM while a guard lives, and puts the previous handlers
 * back afterwards.
 */
#include "cli/interrupt_guard.h"

#include <atomic>

namespace orvanta::cli {

namespace {

std::atomic<bool> gInterrupted{false};

void OnInterrupt(int)
{
    gInterrupted = true;
}

}  // namespace

InterruptGuard::InterruptGuard()
{
    // Cleared before the handlers go in; the other order could erase a signal that had just
    // arrived.
    gInterrupted = false;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
    sigaction(SIGTERM, &action, &previousTerm_);
}

InterruptGuard::~InterruptGuard()
{
    sigaction(SIGINT, &previous_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
}

bool InterruptGuard::Interrupted()
{
    return gInterrupted;
}

}  // namespace orvanta::cli
