/*
 * Builds the JSON text of each run event. The events about one task start from TaskEvent, which
 * writes the shared fields first, and then append their own; the ended event names no task and
 * starts from an empty object. The functions return text and print nothing.
 */
#include "cli/run_events_json.h"

#include "cli/json_writer.h"

namespace orvanta::cli {

namespace {

JsonObject TaskEvent(const char* event, int task, const std::string& source)
{
    JsonObject o;
    // The explicit int64_t picks the overload: a plain int would convert equally well to int64_t,
    // double or bool.
    o.add("event", event).add("task", int64_t{task}).add("source", source);
    return o;
}

}  // namespace

std::string QueuedEvent(int task, const std::string& source, const std::string& output, int parallel)
{
    return TaskEvent("queued", task, source).add("output", output).add("parallel", int64_t{parallel}).text();
}

std::string ProgressEvent(int task, const std::string& source, int percent, double remainingSeconds)
{
    JsonObject o = TaskEvent("progress", task, source);
    o.add("percent", int64_t{percent});
    // The key is written either way, so a reader finds it in each progress event: -1 gives
    // "remaining_seconds":null, while 0 is a known time.
    if (remainingSeconds >= 0)
        o.add("remaining_seconds", remainingSeconds);
    else
        o.addRaw("remaining_seconds", "null");
    return o.text();
}

std::string DoneEvent(int task, const std::string& source, const std::string& output)
{
    return TaskEvent("done", task, source).add("output", output).text();
}

std::string FailedEvent(int task, const std::string& source, const std::string& reason)
{
    return TaskEvent("failed", task, source).add("reason", reason).text();
}

std::string EndedEvent(int converted, int failed, int importFailed, bool cancelled, int exitCode)
{
    JsonObject o;
    o.add("event", "ended")
        .add("converted", int64_t{converted})
        .add("failed", int64_t{failed})
        .add("import_failed", int64_t{importFailed})
        .add("cancelled", cancelled)
        .add("exit_code", int64_t{exitCode});
    return o.text();
}

}  // namespace orvanta::cli
