#pragma once
// The CLI's wait for a batch: runs the engine's posted events until
// allEnded holds, cancels the run once after Ctrl+C or SIGTERM, and updates
// the remaining times once a second while the run's timer is on.

#include <functional>

#include "cli/progress_view.h"
#include "cli/terminal_run_ui.h"
#include "conversion/conversion_run.h"
#include "platform/event_loop.h"

namespace orvanta::cli {

void RunBatchLoop(EventLoop& loop, TFFEncoder& engine, ConversionRun& run, ProgressView& view,
                  const TerminalRunUi& ui, const std::function<bool()>& allEnded);

}  // namespace orvanta::cli
