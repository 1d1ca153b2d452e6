#pragma once
// The JSON events of "convert --json": one object a line on stdout, for
// scripts and schedulers that follow a run.

#include <cstdint>
#include <string>

namespace orvanta::cli {

// parallel: how many tasks the run converts at once.
std::string QueuedEvent(int task, const std::string& source, const std::string& output, int parallel);
// remainingSeconds < 0: not known yet.
std::string ProgressEvent(int task, const std::string& source, int percent, double remainingSeconds);
std::string DoneEvent(int task, const std::string& source, const std::string& output);
std::string FailedEvent(int task, const std::string& source, const std::string& reason);
std::string EndedEvent(int converted, int failed, int importFailed, bool cancelled, int exitCode);

}  // namespace orvanta::cli
