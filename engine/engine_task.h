#pragma once
// What one engine task is when it runs on a worker thread: its inputs and
// output with their parsed options, and the channel back to the engine.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "engine/option_parser.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace orvanta {

struct TaskInput {
    std::string fileName;
    ParsedOptions options;
};

struct TaskJob {
    std::vector<TaskInput> inputs;
    std::string outputFile;
    ParsedOptions output;
    bool join = false;
    bool videoInputHook = false;
    bool videoOutputHook = false;
    int hookBits = 24;
};

enum class TaskResult { Finished, Failed, Stopped };

// The engine's side of a running task; called on the worker thread.
class TaskEvents {
public:
    virtual ~TaskEvents() = default;
    virtual bool stopRequested() const = 0;
    // Called for every frame or packet written; the engine decides when to
    // report. picture is the latest output picture (or null); final forces
    // a report.
    virtual void progress(int64_t positionUs, int64_t totalUs, const AVFrame* picture, bool final) = 0;
    // Runs the video input (output = false) or output hook on frame.
    virtual void hook(bool output, Bitmap& frame, int64_t frameTimeUs) = 0;
};

}  // namespace orvanta
