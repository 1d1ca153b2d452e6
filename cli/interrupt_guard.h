#pragma once
// Ctrl+C and SIGTERM while a batch runs: the handler only raises a flag,
// which the command's loop reads to cancel the run.

#include <csignal>

namespace orvanta::cli {

class InterruptGuard {
public:
    // secondEnds: a second signal ends the process at once with status 130
    // (a command whose stop may wait on slow files offers a way out).
    explicit InterruptGuard(bool secondEnds = false);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // True once a signal arrived since the guard was made.
    static bool Interrupted();

private:
    struct sigaction previous_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace orvanta::cli
