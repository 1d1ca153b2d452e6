#pragma once
// An engine task with the join switch: its inputs, which share their
// streams' kinds and codecs, are concatenated in order by stream copy into
// one output of the container the options or the name choose, each input
// moved to begin where everything before it ends (all its streams alike,
// so that picture and sound stay together; priming a container marks to
// drop left out, a sound frame's padding heard), its chapters with it. An
// input that cannot follow the first (another codec, frame or sample rate,
// a stream kind missing or one the output has no place for) fails the task
// with the reason.

#include <string>

#include "engine/engine_task.h"

namespace orvanta {

TaskResult RunJoin(const TaskJob& job, TaskEvents& events, std::string& error);

}  // namespace orvanta
