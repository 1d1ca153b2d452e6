/*
 * Waits for a batch in the event loop and uses the loop's callback to notice an interrupt and
 * refresh the remaining times. An interrupt does not end the wait: the loop goes on until allEnded
 * holds.
 */
#include "cli/run_loop.h"

#include <chrono>
#include <cstdio>

#include "cli/interrupt_guard.h"

namespace orvanta::cli {

void RunBatchLoop(EventLoop& loop, TFFEncoder& engine, ConversionRun& run, ProgressView& view,
                  const TerminalRunUi& ui, const std::function<bool()>& allEnded)
{
    bool cancelling = false;
    auto lastTick = std::chrono::steady_clock::now();
    loop.RunUntil(allEnded,
                  [&] {
                      // The flag makes this happen once, however often the callback runs. Suspend
                      // comes before the message, or the next redraw would erase it.
                      if (InterruptGuard::Interrupted() && !cancelling) {
                          cancelling = true;
                          view.Suspend();
                          std::fprintf(stderr, "Cancelling...\n");
                          engine.StopAll(false);
                          run.CancelRun();
                      }
                      const auto now = std::chrono::steady_clock::now();
                      if (now - lastTick >= std::chrono::seconds(1)) {
                          // Set even while the timer is off, and to now, so a late callback causes
                          // no burst of updates.
                          lastTick = now;
                          if (ui.ProgressTimerOn())
                              run.UpdateRemainingTimes();
                      }
                  },
                  std::chrono::milliseconds(100));
}

}  // namespace orvanta::cli
