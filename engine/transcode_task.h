#pragma once
// One engine task converting its inputs into its output: demux, decode,
// video input hook, filter graph, video output hook, encode, mux; streams
// asked to be copied are remuxed with rescaled timestamps.

#include <string>

#include "engine/engine_task.h"

namespace orvanta {

// Runs on the calling (worker) thread until the task ends. On failure the
// reason is in error; a failed or stopped task leaves no output file.
TaskResult RunTranscode(const TaskJob& job, TaskEvents& events, std::string& error);

}  // namespace orvanta
