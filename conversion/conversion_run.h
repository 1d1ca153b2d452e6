#pragma once
// The batch driver: queues every ticked, unconverted task with the engine,
// follows its progress and end events, cancels, and carries out the
// completion action when the batch has ended.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "conversion/build_settings.h"
#include "conversion/merge_list.h"
#include "conversion/run_ui.h"
#include "core/task_record.h"
#include "engine/ff_encoder.h"
#include "platform/desktop_actions.h"

namespace orvanta {

// How a merge group's parts are converted: frame, rates, stand-ins.
struct MergePlan;

// The Options dialog's completion actions, by item index.
enum class CompletionAction {
    NoAction = 0,
    Exit = 1,
    OpenFolder = 2,
    ExitAndOpenFolder = 3,
    Restart = 4,
    ShutDown = 5,
};

// The Options values a run reads, kept current by the Options dialog.
struct RunSettings {
    BuildSettings build;
    int batchCountItem = 0;  // 0 "Auto" (10 at once), else that many
    // When above 0, exactly that many at once (at most the task count):
    // a count asked for by name, which the thread-total limit of the batch
    // count list leaves alone.
    int fixedParallel = 0;
    // Instead of the batch count list, the count that fills the machine
    // (FillingTaskCount); a fixedParallel above 0 comes first.
    bool fillMachine = false;
    int threadPriority = 3;  // 0 Idle .. 5 Highest
    CompletionAction completion = CompletionAction::OpenFolder;
    bool playSound = false;
    std::string soundFile;
    int processorCount = 1;
    // The output folder Se001.ini names; the completion action opens it.
    std::string outputDirSetting;
};

class ConversionRun {
public:
    ConversionRun(TFFEncoder& engine, TaskList& tasks, RunUi& ui, Shell& shell, Power& power);

    // The start button. False when nothing was started.
    bool StartRun(const RunSettings& settings);
    // The cancel button: asks first; true when the run was stopped.
    bool CancelRun();

    // Engine events, delivered on the user-interface thread.
    void UpdateProgress(const TProgressInfo& info);
    void TaskEnded(const TTerminateInfo& info);
    // A converting task's current picture becomes its row's thumbnail.
    void ShowPreviewPicture(const TPreviewInfo& info);
    // Once a second while converting.
    void UpdateRemainingTimes();

    bool Running() const { return running_; }
    // How many tasks the last start runs at once.
    int Parallel() const { return parallel_; }
    bool Cancelled() const { return cancelled_; }
    // While a subtitle track is extracted before the batch: the engine's end
    // events then close the wait window, not the batch.
    bool ExtractingSubtitles() const { return subtitleWaitShowing_; }
    const std::string& LastOutputFile() const { return lastOutputFile_; }
    int64_t DurationTotal() const { return durationTotal_; }
    int64_t DurationSoFar() const { return durationSoFar_; }
    int ThreadTotal() const { return threadTotal_; }
    // The list index an engine task converts, -1 for none.
    int ListIndexOf(int engineTask) const;
    MergeList& Merges() { return merges_; }
    // Timer_merge: joins each merge group's converted parts by stream copy
    // into "Merge Item " + n in the output folder. The end of a run that
    // converted parts asks the window to call it (RunUi::StartMergeTimer).
    void Timer_mergeTimer();
    // True once a join was started in this batch.
    bool Merged() const { return merged_; }

    // Opens the output folder, showing the last converted file when it exists.
    void OpenOutputFolder();

    // Extracts the chosen subtitle track of a Matroska task to
    // "Subtitle/" + source name + index + ".ass" under programDir (unless a
    // former run did), with the wait window, and loads it into the task.
    // The run does this for every task before converting, the preview
    // before playing one. False after the "Subtitle is load failed." notice.
    bool PrepareTrackSubtitles(TDVDItem& task, const std::string& programDir);

    // Draws a task's effect into one output picture (the window's and the
    // CLI's effect chain; the engine runs one hook at a time).
    using EffectDrawer = std::function<void(Bitmap& frame, const TDVDItem& task)>;
    // The engine's video output hook (worker thread): the converting task's
    // effect, then its subtitle entries due at the picture's time in the
    // source, upright over the cropped, flipped and turned picture.
    void DrawOutputFrame(THookInfo& info, const EffectDrawer& effects);
    // The task a hook call's frame belongs to; null without a frame or for
    // an engine task the run did not queue. The list stays as it is while
    // the engine converts, so hooks may read the record.
    TDVDItem* HookTask(const THookInfo& info);

private:
    struct QueueEntry {
        int32_t listIndex = -1;
        bool mergePart = false;
        int32_t partIndex = 0;
        bool started = false;
        bool ended = false;
        int64_t startsAt = 0;  // microseconds of output queued before this task
        int64_t lengthUs = 0;  // this task's "-t" length
    };

    bool prepareMergeFolder();
    bool extractSubtitles();
    // extraInput (a silent track, or a merge part's stand-in picture) is
    // the task's second input, taken in by extraMaps.
    bool AddFileTask(const TInputOptions& input, const TOutputOptions& output, const std::string& extraInput,
                     const std::string& extraMaps = " -map 0:0 -map 1:0");
    void queueTask(int listIndex);
    void queueMergeGroup(int listIndex);
    bool queueMergePart(int listIndex, size_t j, const MergePlan& plan);
    void unqueueGroup(int listIndex);
    bool joinGroups();
    void updateGroupProgress(const QueueEntry& entry);
    void groupTimerTick(const QueueEntry& entry);
    void mergePartEnded(const QueueEntry& entry, const TTerminateInfo& info);
    TDVDItem* progressRecord(const QueueEntry& entry);
    void finishBatch();
    void carryOutCompletion();
    std::string finishedMessage() const;

    TFFEncoder& engine_;
    TaskList& tasks_;
    RunUi& ui_;
    Shell& shell_;
    Power& power_;
    RunSettings settings_;
    MergeList merges_;

    std::vector<QueueEntry> queue_;
    std::set<std::string> claimedOutputs_;
    bool queueFailed_ = false;
    bool cancelled_ = false;
    bool running_ = false;
    int parallel_ = 0;
    // "Cancel conversion?" is open; the batch ended meanwhile and its
    // completion action waits for the question to close.
    bool askingCancel_ = false;
    bool completionDeferred_ = false;
    bool subtitleWaitShowing_ = false;
    bool controlsSaved_ = false;
    bool merged_ = false;
    std::string lastOutputFile_;
    int threadTotal_ = 0;
    bool encodesPictures_ = false;  // a queued task encodes pictures
    int64_t durationTotal_ = 0;
    int64_t durationSoFar_ = 0;
};

// The system's notice for a task that cannot be converted, with the reason
// (when known) on a line of its own.
std::string FailureNotice(const std::string& title, const std::string& reason);

// The number after "-t " in an option string, in seconds; 0 when absent.
double DurationOption(const std::string& options);

}  // namespace orvanta
