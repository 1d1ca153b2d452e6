/*
 * Takes the checked rows of the task list through one conversion batch. StartRun extracts the
 * subtitle tracks it needs, turns rows into engine tasks and starts the engine; from then on the
 * engine's events drive the rest through UpdateProgress, ShowPreviewPicture, DrawOutputFrame and
 * TaskEnded. Those events carry an engine task index that is used directly as a position in
 * queue_, so an entry has to be added in the same order as its engine task. Subtitle extraction
 * uses the same engine, and subtitleWaitShowing_ tells its events from those of the batch. An end
 * event with a negative index closes the batch in finishBatch, while CancelRun stops it early.
 */
#include "conversion/conversion_run.h"

#include <algorithm>
#include <filesystem>

#include "conversion/command_builder.h"
#include "conversion/filling_count.h"
#include "conversion/remaining_time.h"
#include "conversion/subtitle_cache.h"
#include "conversion/subtitle_draw.h"
#include "conversion/subtitle_file.h"
#include "core/merge_folder.h"
#include "core/output_folder.h"
#include "core/source_facts.h"
#include "core/thumbnail.h"
#include "core/track_names.h"
#include "engine/temporary_output.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"

namespace fs = std::filesystem;

namespace orvanta {

namespace {

// A converting row's picture.
constexpr int kPreviewThumbnailWidth = 130;
constexpr int kPreviewThumbnailHeight = 100;

constexpr const char* kMergeFolderError =
    "Oops! Can't create merge folder!\r\rSolutions:\r1. If your current account is not administrator account, "
    "please logged \r    in as administrator and try again.\r2. Please check your disk Space.";
constexpr const char* kNothingSelected =
    "Please select at least ONE task!\r[Already converted task(s) cannot be selected again]";

// The track list also holds two entries that are not tracks, "None" and "Add subtitle". Neither
// may reach TrackStreamNumber, so both are turned down here, as is an index outside the list, such
// as -1.
bool IsSelectableSubtitle(const TDVDItem& t)
{
    if (t.SubtitleIndex < 0 || t.SubtitleIndex >= static_cast<int>(t.SubtitleTracks.size()))
        return false;
    const std::string& entry = t.SubtitleTracks[static_cast<size_t>(t.SubtitleIndex)];
    return entry != "None" && entry != "Add subtitle";
}

}  // namespace

// An empty reason leaves out the last line, so the notice ends after "continue.".
std::string FailureNotice(const std::string& title, const std::string& reason)
{
    std::string text = "Title " + title + "\r\r" + " can not be convert, click 'Ok' button continue.";
    if (!reason.empty())
        text += "\r" + reason;
    return text;
}

// Gives the seconds behind the first "-t " in an option string: "-t 12.5 -c:v copy" gives 12.5.
// Without that option, or with a value that cannot be read as a number, the result is 0.
double DurationOption(const std::string& options)
{
    const size_t at = options.find("-t ");
    if (at == std::string::npos)
        return 0;
    const size_t start = at + 3;
    // The value runs up to the next " -", or to the end of the string when "-t" is the last
    // option.
    const size_t end = options.find(" -", start);
    std::string text = options.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    double seconds = 0;
    return ReadDecimalNumber(text, seconds) ? seconds : 0;
}

ConversionRun::ConversionRun(TFFEncoder& engine, TaskList& tasks, RunUi& ui, Shell& shell, Power& power)
    : engine_(engine), tasks_(tasks), ui_(ui), shell_(shell), power_(power)
{
}

// Returns -1 for an engine index that has no queue entry.
int ConversionRun::ListIndexOf(int engineTask) const
{
    return engineTask >= 0 && engineTask < static_cast<int>(queue_.size())
               ? queue_[static_cast<size_t>(engineTask)].listIndex
               : -1;
}

bool ConversionRun::prepareMergeFolder()
{
    const std::string folder = MergeFolder(settings_.build.programDir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder itself is tested, not the result of create_directories, which also returns false
    // when the folder was already there.
    if (!fs::is_directory(folder, ec))
        return false;
    EmptyMergeFolder(folder);
    return true;
}

// Stops at the first row whose subtitles cannot be prepared, and StartRun then gives up the whole
// run. An added subtitle file needs no extraction, so IsSelectableSubtitle leaves such a row out.
bool ConversionRun::extractSubtitles()
{
    for (int i = 0; i < tasks_.Count(); ++i) {
        TDVDItem& t = tasks_[i];
        if (!t.Checked || t.Converted || t.Downloading || t.SourceFormat != "MKV" || !IsSelectableSubtitle(t))
            continue;
        if (!PrepareTrackSubtitles(t, settings_.build.programDir))
            return false;
    }
    return true;
}

// Extracts the chosen track into the "Subtitle/" folder and loads it into the task. A file already
// at that path is loaded again without running the engine. Otherwise the engine's task list is
// cleared for the extraction, so this must not be called while a batch is queued or running.
bool ConversionRun::PrepareTrackSubtitles(TDVDItem& t, const std::string& programDir)
{
    if (!IsSelectableSubtitle(t))
        return false;
    const std::string folder = WithTrailingSlash(programDir) + "Subtitle/";
    const std::string path = ExtractedSubtitlePath(programDir, t.SourceFile, t.SubtitleIndex);
    if (!PathExists(path)) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        engine_.ClearTasks();
        TInputOptions input;
        input.FileName = t.SourceFile;
        const int index = engine_.AddTask(t.SourceFile, input);
        TOutputOptions output;
        output.FileName = path;
        // With stream number 3 the options end in "-map 0:3": stream 3 of the first input, written
        // as ASS text.
        output.Options = " -c:v ass -map 0:" +
                         std::to_string(TrackStreamNumber(t.SubtitleTracks[static_cast<size_t>(t.SubtitleIndex)]));
        bool failed = index < 0;
        if (!failed && engine_.SetOutput(index, path, output) < 0) {
            engine_.RemoveTask(index);
            failed = true;
        }
        if (failed) {
            ui_.ShowNotice("Subtitle is load failed.");
            return false;
        }
        // Raised before the engine starts, because UpdateProgress and TaskEnded read it to send
        // the extraction's events to the wait window. Otherwise engine index 0 would be taken for
        // the first entry of queue_.
        subtitleWaitShowing_ = true;
        engine_.StartTask(5);
        ui_.RunSubtitleWait();
        subtitleWaitShowing_ = false;
    }
    std::string error;
    if (!LoadSubtitleFile(path, t, error)) {
        ui_.ShowNotice(SubtitleLoadNotice(error));
        return false;
    }
    return true;
}

// Finds the record a frame belongs to: the row itself, or one part of a merged row. Null means
// there is nothing to draw on or no matching entry.
TDVDItem* ConversionRun::HookTask(const THookInfo& info)
{
    if (info.Frame == nullptr || info.TaskIndex < 0 || info.TaskIndex >= static_cast<int>(queue_.size()))
        return nullptr;
    return progressRecord(queue_[static_cast<size_t>(info.TaskIndex)]);
}

// Effects go on first, so the subtitles lie on top of them. With a section starting at 60 s, a
// frame 2 s into the output gets the subtitle for 62 s; a negative TrimStart counts as 0.
void ConversionRun::DrawOutputFrame(THookInfo& info, const EffectDrawer& effects)
{
    TDVDItem* t = HookTask(info);
    if (t == nullptr)
        return;
    if (t->HasEffects && effects)
        effects(*info.Frame, *t);
    // Output time starts at the section's start; subtitles are timed by the
    // source.
    if (DrawsSubtitles(*t))
        DrawSubtitles(*info.Frame, *t, info.FrameTime + std::max<int64_t>(t->TrimStart, 0));
}

// Hands one input, an optional second input and the output to the engine. If a step after AddTask
// fails, the task is removed again, so the engine keeps no task without a queue_ entry and later
// indexes still match. extraMaps is used only together with extraInput.
bool ConversionRun::AddFileTask(const TInputOptions& input, const TOutputOptions& output,
                                const std::string& extraInput, const std::string& extraMaps)
{
    const TDVDItem* task = tasks_.ActiveTask;
    // Reads the active row, not a parameter, so the caller must set ActiveTask first, as queueTask
    // does.
    if (task)
        durationTotal_ += task->TrimEnd - task->TrimStart;
    const int index = engine_.AddTask(input.FileName, input);
    if (index < 0) {
        ui_.ShowNotice("Title open error: " + engine_.LastError());
        return false;
    }
    TOutputOptions out = output;
    if (!extraInput.empty()) {
        TInputOptions audio;
        audio.FileName = extraInput;
        if (engine_.AddInput(index, extraInput, audio) < 0) {
            ui_.ShowNotice("Cannot do convert, Error: " + engine_.LastError());
            engine_.RemoveTask(index);
            return false;
        }
        out.Options += extraMaps;
    }
    if (engine_.SetOutput(index, out.FileName, out) < 0) {
        // Copied before RemoveTask, so that the removal cannot change the text shown.
        const std::string error = engine_.LastError();
        engine_.RemoveTask(index);
        ui_.ShowNotice("Cannot do convert, Error: " + error);
        return false;
    }
    return true;
}

// Resets the row's progress, builds its options and queues it. A failure shows a notice and sets
// queueFailed_, but does not stop StartRun from queueing the rows after it.
void ConversionRun::queueTask(int listIndex)
{
    TDVDItem& t = tasks_[listIndex];
    t.ProgressTime = 0;
    t.ProgressTotal = 0;
    t.ProgressPercent = 0;
    t.ElapsedTime = 0;
    t.ProgressText.clear();
    tasks_.CurrentTask = listIndex;
    tasks_.ActiveTask = &t;
    t.MergeFlag = false;

    BuildResult built;
    // False has two meanings: with a refusal text the row cannot be converted and the user is
    // told; without one it is skipped silently.
    if (!BuildOutputOptions(t, settings_.build, built)) {
        if (!built.refusal.empty()) {
            ui_.ShowNotice(FailureNotice(t.DisplayName + t.OutputExt, built.refusal));
            queueFailed_ = true;
        }
        return;
    }
    threadTotal_ += built.threadsRequested;
    encodesPictures_ = encodesPictures_ || built.encodesPictures;
    // This switch belongs to the engine, not to the task, so one stream-copied row turns the
    // preview off for the rows queued beside it too.
    if (built.disablePreview)
        engine_.SetPreviewBitmap(false);
    const TInputOptions input = BuildInputOptions(t, settings_.build);
    if (!AddFileTask(input, built.output, {})) {
        queueFailed_ = true;
        return;
    }
    // Where this task's output starts in the batch: the "-t" lengths of the
    // tasks queued before it.
    const int64_t startsAt = queue_.empty() ? 0 : queue_.back().startsAt + queue_.back().lengthUs;
    // Seconds become microseconds: "-t 12.5" gives 12,500,000. Tasks of 10 s and 20 s therefore
    // start at 0 and 10,000,000, and a third one at 30,000,000. A task without "-t" has length 0
    // and does not move the next start.
    const auto lengthUs = static_cast<int64_t>(DurationOption(built.output.Options) * 1000000);
    // Added only once the engine has accepted the task, which keeps queue_ in step with the
    // engine's indexes.
    queue_.push_back(QueueEntry{listIndex, false, 0, false, false, startsAt, lengthUs});
}

// Returns true only when the engine has started. The order matters: subtitles are extracted before
// the engine's list is cleared and filled, and the thread total is complete before the number of
// parallel tasks is chosen.
bool ConversionRun::StartRun(const RunSettings& settings)
{
    settings_ = settings;
    settings_.build.programDir = WithTrailingSlash(settings_.build.programDir);
    // Pictures are converted for the rows only when someone shows them.
    engine_.SetPreviewBitmap(static_cast<bool>(engine_.OnPreviewBitmap));
    ui_.PrepareForRun();
    threadTotal_ = 0;
    encodesPictures_ = false;
    // Temporary outputs a killed run left behind; those of live runs stay.
    RemoveStaleTemporaryOutputs(settings_.build.outputFolder.empty() ? "." : settings_.build.outputFolder);

    merges_.Clear();
    if (!prepareMergeFolder()) {
        ui_.ShowNotice(kMergeFolderError);
        return false;
    }
    ui_.SetQueueing(true);
    if (!extractSubtitles()) {
        ui_.SetQueueing(false);
        return false;
    }

    // Also drops a task left by the subtitle extraction, so that the batch's first task matches
    // the first entry of queue_.
    engine_.ClearTasks();
    durationTotal_ = 0;
    durationSoFar_ = 0;
    queue_.clear();
    claimedOutputs_.clear();
    // Set after settings_ was copied from the caller, since that copy would overwrite the pointer.
    settings_.build.claimedOutputs = &claimedOutputs_;
    queueFailed_ = false;
    merged_ = false;
    for (int i = 0; i < tasks_.Count(); ++i) {
        const TDVDItem& t = tasks_[i];
        if (t.MergeFlag) {
            if (t.Checked && !t.Converted)
                queueMergeGroup(i);
            continue;
        }
        if (t.Checked && !t.Converted && !t.Downloading)
            queueTask(i);
    }

    ui_.SetQueueing(false);
    cancelled_ = false;
    engine_.SetThreadPriority(settings_.threadPriority);
    lastOutputFile_.clear();

    if (engine_.TaskCount() < 1) {
        ui_.ShowRunning(false);
        // After a task that failed to queue (its notice said why), "select
        // a task" would only mislead.
        if (!queueFailed_)
            ui_.ShowNotice(kNothingSelected);
        return false;
    }
    ui_.SaveAndDisableControls();
    // Remembers that the controls are still to be restored; finishBatch and CancelRun both test
    // and clear it, so that it happens once.
    controlsSaved_ = true;
    // Later rules override earlier ones. A count of 0 or less means 10; with 8 processors, a total
    // of 20 requested threads exceeds 16 and lowers that to 2. fillMachine then replaces the
    // result, and a positive fixedParallel replaces both. Last, the number is limited to the tasks
    // queued: 10 with 3 tasks gives 3.
    int parallel = settings_.batchCountItem <= 0 ? 10 : settings_.batchCountItem;
    if (threadTotal_ > 2 * settings_.processorCount && parallel > 2)
        parallel = 2;
    if (settings_.fillMachine)
        parallel = FillingTaskCount(encodesPictures_, settings_.processorCount);
    if (settings_.fixedParallel > 0)
        parallel = settings_.fixedParallel;
    parallel_ = parallel = std::min(parallel, engine_.TaskCount());
    running_ = engine_.StartTask(parallel);
    if (!running_) {
        ui_.ShowNotice("Cannot do convert, Error: " + engine_.LastError());
        ui_.RestoreControls();
        controlsSaved_ = false;
        ui_.ShowRunning(false);
        return false;
    }
    ui_.SetProgressTimer(true);
    return true;
}

// Progress of a merge part is kept in the row's MergeParts, not in the row itself. Null means the
// row or part does not exist, so callers must test for it.
TDVDItem* ConversionRun::progressRecord(const QueueEntry& entry)
{
    if (entry.listIndex < 0 || entry.listIndex >= tasks_.Count())
        return nullptr;
    TDVDItem& t = tasks_[entry.listIndex];
    if (!entry.mergePart)
        return &t;
    const auto part = static_cast<size_t>(entry.partIndex);
    return part < t.MergeParts.size() ? t.MergeParts[part].get() : nullptr;
}

void ConversionRun::UpdateProgress(const TProgressInfo& info)
{
    if (subtitleWaitShowing_) {
        if (info.Total > 0)
            ui_.SetSubtitleProgress(static_cast<int>(info.Position * 100 / info.Total));
        return;
    }
    if (info.TaskIndex < 0 || info.TaskIndex >= static_cast<int>(queue_.size()))
        return;
    QueueEntry& entry = queue_[static_cast<size_t>(info.TaskIndex)];
    if (!entry.started) {
        // The first progress of the batch swaps the start button for cancel.
        const bool first = std::none_of(queue_.begin(), queue_.end(), [](const QueueEntry& e) { return e.started; });
        // Set after the none_of test, which would otherwise find this very entry and never report
        // a first start.
        entry.started = true;
        if (first)
            ui_.ShowRunning(true);
    }
    // A task that starts at 10,000,000 and reports position 3,000,000 puts the batch at
    // 13,000,000.
    durationSoFar_ = entry.startsAt + std::max<int64_t>(info.Position, 0);

    if (info.Total > 0) {
        TDVDItem* t = progressRecord(entry);
        if (t) {
            // 45 of 60 gives 75. A position past the total, such as 61 of 60, stays at 100.
            t->ProgressPercent = static_cast<int32_t>(std::clamp<int64_t>(info.Position * 100 / info.Total, 0, 100));
            t->ProgressTime = info.Position;
            t->ProgressTotal = info.Total;
        }
        if (entry.mergePart)
            updateGroupProgress(entry);
    }
}

void ConversionRun::ShowPreviewPicture(const TPreviewInfo& info)
{
    if (subtitleWaitShowing_ || !info.Picture || info.TaskIndex < 0 ||
        info.TaskIndex >= static_cast<int>(queue_.size()))
        return;
    const QueueEntry& entry = queue_[static_cast<size_t>(info.TaskIndex)];
    // The parts of a merged row do not replace its picture.
    if (entry.mergePart || entry.listIndex < 0 || entry.listIndex >= tasks_.Count())
        return;
    if (info.Picture->width <= 0 || info.Picture->height <= 0)
        return;
    tasks_[entry.listIndex].Thumbnail =
        std::make_unique<Bitmap>(FitOnBlack(*info.Picture, kPreviewThumbnailWidth, kPreviewThumbnailHeight));
    ui_.RepaintList();
}

// Each call adds a fixed second, 1,000,000 microseconds, to the running rows instead of measuring
// time, so the timer has to call it once per second: 30 calls make 30 s.
void ConversionRun::UpdateRemainingTimes()
{
    if (!engine_.Working())
        return;
    for (const QueueEntry& entry : queue_) {
        if (entry.mergePart) {
            groupTimerTick(entry);
            continue;
        }
        if (entry.listIndex < 0 || entry.listIndex >= tasks_.Count())
            continue;
        TDVDItem& t = tasks_[entry.listIndex];
        if (!entry.started) {
            t.ProgressText = "Waiting";
            continue;
        }
        // The ended test matters for a failed row: TaskEnded puts its percentage back to 0, so the
        // test for less than 100 would let its clock run on.
        if (t.Checked && t.ProgressPercent < 100 && !entry.ended) {
            t.ElapsedTime += 1000000;
            t.ProgressText = RemainingTimeProgressText(t.ElapsedTime, t.ProgressPercent);
        }
    }
    ui_.RepaintList();
}

// An index of 0 or more reports one task; a negative one reports that the engine's whole run has
// ended, which is either the subtitle extraction or the batch.
void ConversionRun::TaskEnded(const TTerminateInfo& info)
{
    if (info.TaskIndex >= 0) {
        if (subtitleWaitShowing_ || info.TaskIndex >= static_cast<int>(queue_.size()))
            return;
        QueueEntry& entry = queue_[static_cast<size_t>(info.TaskIndex)];
        entry.ended = true;
        TDVDItem* t = progressRecord(entry);
        if (!t)
            return;
        if (entry.mergePart) {
            mergePartEnded(entry, info);
            ui_.RepaintList();
            return;
        }
        if (info.Finished) {
            // Keeps StartRun from queueing this row again.
            t->Converted = true;
            t->Status = "Done";
            t->ProgressPercent = 100;
            t->ProgressText.clear();
            // Also serves as the sign that something was converted: finishBatch skips the
            // completion action while this name is empty.
            lastOutputFile_ = engine_.GetOutputOptions(info.TaskIndex).FileName;
            if (settings_.playSound && !settings_.soundFile.empty())
                ui_.PlaySound(settings_.soundFile);
        } else {
            t->ProgressPercent = 0;
            t->ProgressText.clear();
        }
        // Tested apart from Finished: a task that neither finished nor failed has its progress
        // reset without a notice.
        if (info.Failed) {
            // The batch goes on; the controls stay disabled until it has
            // ended, since the running tasks still read the list.
            ui_.ShowNotice(
                FailureNotice(FileNameWithoutFolder(engine_.GetOutputOptions(info.TaskIndex).FileName), info.FailMessage));
        }
        ui_.RepaintList();
        return;
    }

    if (subtitleWaitShowing_) {
        ui_.CloseSubtitleWait();
        return;
    }
    finishBatch();
}

// Ends the batch once the engine has run out of tasks. With a join pending it returns early,
// leaving the controls disabled and the merge folder unemptied, because the join still needs the
// parts.
void ConversionRun::finishBatch()
{
    ui_.SetProgressTimer(false);
    running_ = false;
    if (merges_.JoinPending()) {
        // The join step finishes the batch.
        ui_.StartMergeTimer([this] { Timer_mergeTimer(); });
        return;
    }
    EmptyMergeFolder(MergeFolder(settings_.build.programDir));
    ui_.ShowRunning(false);
    if (controlsSaved_) {
        ui_.RestoreControls();
        controlsSaved_ = false;
    }
    ui_.RepaintList();
    // Nothing converted: nothing to complete, yet nobody cancelled.
    const bool complete = !cancelled_ && !lastOutputFile_.empty();
    if (askingCancel_) {
        // The open "Cancel conversion?" is moot: close it first, so that the
        // completion question does not open inside it.
        completionDeferred_ = complete;
        // Closing the question lets AskQuestion return in CancelRun, which then finds
        // completionDeferred_ and carries out the completion. The flag therefore has to be set
        // before this call.
        ui_.CloseQuestion();
        return;
    }
    if (complete)
        carryOutCompletion();
}

// Counts the checked rows that stand at 100 percent. A merge has its own text whatever the count,
// and no finished row gives an empty string, which carryOutCompletion does not report.
std::string ConversionRun::finishedMessage() const
{
    int done = 0;
    for (int i = 0; i < tasks_.Count(); ++i)
        if (tasks_[i].Checked && tasks_[i].ProgressPercent == 100)
            ++done;
    if (merged_)
        return "Tasks have been merged!";
    if (done == 1)
        return "1 task has been finished.";
    if (done > 1)
        return std::to_string(done) + " tasks has been finished.";
    return {};
}

// The finished message is reported first, whatever action follows.
void ConversionRun::carryOutCompletion()
{
    if (const std::string text = finishedMessage(); !text.empty())
        ui_.ReportFinished(text, [this] { OpenOutputFolder(); });
    switch (settings_.completion) {
    case CompletionAction::NoAction:
        break;
    case CompletionAction::Exit:
        ui_.CloseMainWindowSoon();
        break;
    case CompletionAction::OpenFolder:
        if (ui_.AskQuestion(finishedMessage() + "\r" + "Do you want to open output folder?"))
            OpenOutputFolder();
        break;
    case CompletionAction::ExitAndOpenFolder:
        OpenOutputFolder();
        ui_.CloseMainWindowSoon();
        break;
    case CompletionAction::Restart:
        power_.Reboot();
        break;
    case CompletionAction::ShutDown:
        power_.PowerOff();
        break;
    }
}

// Reads lastOutputFile_ when called, so the callback given to ReportFinished shows the file known
// at that moment.
void ConversionRun::OpenOutputFolder()
{
    ShowOutput(shell_, lastOutputFile_, settings_.outputDirSetting);
}

// Returns true only when the batch was really stopped. The engine keeps working while the question
// is open, so the batch may end before the answer; a completion held back by finishBatch is then
// carried out here, whatever the answer was.
bool ConversionRun::CancelRun()
{
    askingCancel_ = true;
    const bool confirmed = ui_.AskQuestion("Cancel conversion?");
    askingCancel_ = false;
    if (completionDeferred_) {
        completionDeferred_ = false;
        carryOutCompletion();
        return false;
    }
    if (!confirmed || !running_)
        return false;  // declined, or the batch ended while asking
    // Set before the engine is stopped, so that a finishBatch caused by the stop does not start
    // the completion action. Clearing merges_ likewise leaves it no join to start.
    cancelled_ = true;
    merges_.Clear();
    // The stop is asked for before the wait window shows, so that no worker
    // goes on converting while the window opens.
    engine_.StopAll(false);
    ui_.ShowWaitWindow(true);
    engine_.StopAll(true);
    ui_.ShowWaitWindow(false);
    ui_.SetProgressTimer(false);
    if (controlsSaved_) {
        ui_.RestoreControls();
        controlsSaved_ = false;
    }
    return true;
}

}  // namespace orvanta
