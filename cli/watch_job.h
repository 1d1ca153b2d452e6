#pragma once
// One file of a watched folder converted as "convert" converts it: a task
// list of its one task and an engine of its own, whose events arrive in the
// command's loop. Several jobs run side by side, so a file that appears
// while others convert starts at once instead of waiting for a batch.

#include <functional>
#include <memory>
#include <string>

#include "conversion/conversion_run.h"
#include "core/task_record.h"
#include "engine/ff_encoder.h"
#include "platform/event_loop.h"

namespace orvanta::cli {

class WatchJob {
public:
    enum class State { Running, Converted, Failed, Stopped };

    // task: the probed task, its profile applied; settings as convert's.
    WatchJob(EventLoop& loop, TaskPtr task, const RunSettings& settings);
    ~WatchJob();
    WatchJob(const WatchJob&) = delete;
    WatchJob& operator=(const WatchJob&) = delete;

    // Queues the task with the engine and starts it. False with the
    // system's notice (and its reason) when it could not be queued.
    bool Start(std::string& reason);

    // The output path the engine writes, once started.
    const std::string& Output() const { return output_; }
    // The encoder threads the task asked for.
    int Threads() const;
    const TDVDItem& Task() const;

    // Ctrl+C or SIGTERM: StopSoon asks the engine to stop without waiting
    // (call it on every job first), Cancel then waits for the stop.
    void StopSoon();
    void Cancel();
    // Once a second while running: the remaining time.
    void Tick();

    State Result() const { return state_; }
    // True once the engine has ended everything (the job may then go).
    bool Ended() const { return ended_; }
    const std::string& FailReason() const { return reason_; }

    // The task's percent changed; the engine has ended everything.
    std::function<void(const TDVDItem&)> onProgress;
    std::function<void()> onEnded;

private:
    class Ui;

    TaskList tasks_;
    RunSettings settings_;
    std::unique_ptr<Ui> ui_;
    NoDesktop desktop_;
    TFFEncoder engine_;
    ConversionRun run_;
    std::string output_;
    std::string reason_;
    State state_ = State::Running;
    int lastPercent_ = -1;
    bool ended_ = false;
};

}  // namespace orvanta::cli
