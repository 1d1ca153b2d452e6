/*
 * Converts one task with an engine and a run of its own. The constructor puts the task in the list
 * and wires the engine's events to the run; Start queues it and notes the output path. A terminate
 * event with a task index sets the result, and one with a negative index marks the whole job as
 * ended, after which StopSoon and Cancel do nothing.
 */
#include "cli/watch_job.h"

#include "cli/terminal_run_ui.h"

namespace orvanta::cli {

// The run's window requests for a job: questions are answered yes (only a
// cancel asks), notices are kept as the job's failure reason.
class WatchJob::Ui : public RunUi {
public:
    // Each notice replaces the one before, so the last one becomes the reason.
    void ShowNotice(const std::string& text) override { notice = NoticeLines(text); }
    bool AskQuestion(const std::string&) override { return true; }
    void SetQueueing(bool) override {}
    void ShowRunning(bool) override {}
    void SaveAndDisableControls() override {}
    void RestoreControls() override {}
    void ShowWaitWindow(bool) override {}
    // Watched files have no subtitle track chosen: nothing is extracted.
    void RunSubtitleWait() override {}
    void SetSubtitleProgress(int) override {}
    void CloseSubtitleWait() override {}
    void SetProgressTimer(bool) override {}
    void RepaintList() override {}
    void PrepareForRun() override {}
    void PlaySound(const std::string&) override {}
    void CloseMainWindowSoon() override {}

    std::string notice;
};

WatchJob::WatchJob(EventLoop& loop, TaskPtr task, const RunSettings& settings)
    : settings_(settings), ui_(std::make_unique<Ui>()), engine_(loop.Poster()),
      run_(engine_, tasks_, *ui_, desktop_, desktop_)
{
    tasks_.Add(std::move(task));
    engine_.OnProgress = [this](const TProgressInfo& info) {
        run_.UpdateProgress(info);
        const TDVDItem& t = tasks_[0];
        // The run has updated the task by now, so its percent is current. Starting from -1 lets a
        // first report of 0 through; repeats of the same percent are dropped.
        if (t.ProgressPercent != lastPercent_) {
            lastPercent_ = t.ProgressPercent;
            if (onProgress)
                onProgress(t);
        }
    };
    engine_.OnTerminate = [this](const TTerminateInfo& info) {
        run_.TaskEnded(info);
        if (info.TaskIndex >= 0) {
            // Finished wins over Failed, and neither of them means the task was stopped.
            state_ = info.Finished ? State::Converted : info.Failed ? State::Failed : State::Stopped;
            if (info.Failed)
                reason_ = ui_->notice.empty() ? info.FailMessage : ui_->notice;
            return;
        }
        // Set before the callback, so that an owner asking Ended() from within it gets true.
        ended_ = true;
        if (onEnded)
            onEnded();
    };
}

WatchJob::~WatchJob()
{
    // The handlers are removed before the stop, so that no event it causes runs this job's code or
    // its owner's callbacks during destruction.
    engine_.OnProgress = nullptr;
    engine_.OnTerminate = nullptr;
    engine_.StopAll(true);
}

bool WatchJob::Start(std::string& reason)
{
    if (!run_.StartRun(settings_)) {
        reason = ui_->notice;
        return false;
    }
    output_ = engine_.GetOutputOptions(0).FileName;
    return true;
}

int WatchJob::Threads() const
{
    return run_.ThreadTotal();
}

const TDVDItem& WatchJob::Task() const
{
    return tasks_[0];
}

void WatchJob::StopSoon()
{
    if (!ended_)
        engine_.StopAll(false);
}

void WatchJob::Cancel()
{
    if (!ended_)
        run_.CancelRun();
}

void WatchJob::Tick()
{
    run_.UpdateRemainingTimes();
}

}  // namespace orvanta::cli
