#pragma once
// An engine task with the join switch: its inputs, which share their
// streams' codecs, are concatenated in order by stream copy into one
// output, each input's timestamps moved to follow the previous input's end,
// and its chapters with them.

#include <string>

#include "engine/engine_task.h"

namespace orvanta {

TaskResult RunJoin(const TaskJob& job, TaskEvents& events, std::string& error);

}  // namespace orvanta
