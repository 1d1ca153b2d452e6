// The conversion run's merge steps: queueing a merge group part by part
// with common rates and frame, following its parts, and the join step that
// turns each group's converted parts into one file.

#include <algorithm>
#include <filesystem>
#include <optional>

#include "conversion/command_builder.h"
#include "conversion/conversion_run.h"
#include "conversion/merge_join_options.h"
#include "conversion/merge_picture.h"
#include "conversion/merge_plan.h"
#include "conversion/merge_rates.h"
#include "conversion/output_path.h"
#include "conversion/remaining_time.h"
#include "conversion/silent_wave.h"
#include "core/merge_folder.h"
#include "core/merge_group_size.h"
#include "core/output_folder.h"
#include "platform/program_folder.h"

namespace orvanta {

namespace {

// The maps of a part without sound: its own picture, the silent track's sound.
constexpr const char* kSilentTrackMaps = " -map 0:v:0 -map 1:a:0";

// The second input part j needs, written into the merge folder: a black
// picture for a song among videos, a silent track for a video without
// sound, none otherwise (extra stays empty). False with the reason.
bool PrepareExtraInput(const TDVDItem& part, size_t j, bool standIn, const std::string& folder, std::string& extra,
                       std::string& error)
{
    // Free names: two groups each have a part 0.
    if (standIn) {
        extra = FreeOutputPath(folder, "black" + std::to_string(j), ".pgm");
        return WriteBlackPicture(extra, error);
    }
    if (part.AudioStreamCount < 1) {
        extra = FreeOutputPath(folder, "temp" + std::to_string(j), ".wav");
        return MakeSilentWave(extra, SilentWaveSeconds(part.Duration), error);
    }
    return true;
}

}  // namespace

void ConversionRun::queueMergeGroup(int listIndex)
{
    TDVDItem& group = tasks_[listIndex];
    if (group.MergeParts.empty())
        return;
    const MergePlan plan = PlanMergeGroup(group, settings_.build);
    ResetProgress(group);
    for (size_t j = 0; j < group.MergeParts.size(); ++j) {
        TDVDItem& part = *group.MergeParts[j];
        ResetProgress(part);
        part.Converted = false;
        tasks_.ActiveTask = &part;
        part.MergeFlag = true;
        settings_.build.mergeCounter = static_cast<int>(j);
        const bool queued = queueMergePart(listIndex, j, plan);
        part.MergeFlag = false;
        if (!queued) {
            // A group joins whole or not at all.
            unqueueGroup(listIndex);
            return;
        }
    }
}

// Queues part j of the group with the common rates and its extra input.
// False after the notice that says why it cannot be.
bool ConversionRun::queueMergePart(int listIndex, size_t j, const MergePlan& plan)
{
    const TDVDItem& group = tasks_[listIndex];
    TDVDItem& part = *group.MergeParts[j];
    const bool standIn = plan.picture && !plan.showsPicture[j];
    std::string extra;
    std::string error;
    if (!PrepareExtraInput(part, j, standIn, MergeFolder(settings_.build.programDir), extra, error)) {
        ui_.ShowNotice(FailureNotice(part.DisplayName + part.OutputExt, error));
        return false;
    }
    BuildResult built;
    bool builtOk = false;
    {
        std::optional<PictureStandIn> picture;
        if (standIn)
            picture.emplace(part, plan.width, plan.height, plan.frameRate);
        builtOk = BuildOutputOptions(part, settings_.build, built);
    }
    if (!builtOk) {
        if (!built.refusal.empty())
            ui_.ShowNotice(FailureNotice(part.DisplayName + part.OutputExt, built.refusal));
        return false;
    }
    if (plan.picture && part.OutputWidth + part.OutputHeight == 0) {
        // The joined video would stop here: refused, with the reason.
        ui_.ShowNotice(FailureNotice(group.DisplayName + group.OutputExt,
                                     part.DisplayName + " gives no picture for the joined video"));
        return false;
    }
    built.output.Options = ReplaceRateOptions(built.output.Options, plan.commonRates);
    if (standIn)
        built.output.Options = WithRepeatedPicture(built.output.Options);
    threadTotal_ += built.threadsRequested;
    encodesPictures_ = encodesPictures_ || built.encodesPictures;
    if (!AddFileTask(BuildInputOptions(part, settings_.build), built.output, extra,
                     standIn ? kPictureMaps : kSilentTrackMaps))
        return false;
    merges_.Add(built.mergeListPath, ContainerOptions(built.output.Options));
    const int64_t startsAt = queue_.empty() ? 0 : queue_.back().startsAt + queue_.back().lengthUs;
    const auto lengthUs = static_cast<int64_t>(DurationOption(built.output.Options) * 1000000);
    queue_.push_back(QueueEntry{listIndex, true, static_cast<int32_t>(j), false, false, startsAt, lengthUs});
    return true;
}

// Takes the group's queued parts back out of the engine and the merge list.
void ConversionRun::unqueueGroup(int listIndex)
{
    queueFailed_ = true;
    // The group being queued is the last one in the queue, so its parts come off the end. Removing
    // from the back leaves the indices of earlier tasks unchanged.
    while (!queue_.empty() && queue_.back().mergePart && queue_.back().listIndex == listIndex) {
        const QueueEntry& last = queue_.back();
        durationTotal_ -= last.lengthUs;
        engine_.RemoveTask(static_cast<int>(queue_.size()) - 1);
        queue_.pop_back();
    }
    // A group's MergePartIndex is its mission id. For id 2 this drops the paths whose file names
    // begin with "Merge_Temp3-".
    merges_.RemoveGroup(tasks_[listIndex].MergePartIndex);
    ResetProgress(tasks_[listIndex]);
}

// The group's percent is the plain average of its parts, whatever their lengths. Parts at 100, 50
// and 0 give 50; three parts at 100 give 90 because of the cap. The cap matters because a group at
// 100 is no longer updated here or in groupTimerTick.
void ConversionRun::updateGroupProgress(const QueueEntry& entry)
{
    if (entry.listIndex < 0 || entry.listIndex >= tasks_.Count())
        return;
    TDVDItem& group = tasks_[entry.listIndex];
    if (!group.Checked || group.ProgressPercent >= 100)
        return;
    int64_t sum = 0;
    int parts = 0;
    for (const QueueEntry& e : queue_) {
        if (!e.mergePart || e.listIndex != entry.listIndex)
            continue;
        // A part without a record still counts in the divisor, so it weighs as 0 percent.
        if (const TDVDItem* part = progressRecord(e))
            sum += part->ProgressPercent;
        ++parts;
    }
    if (parts > 0)
        group.ProgressPercent = static_cast<int32_t>(std::min<int64_t>(sum / parts, 90));
}

// Once a second, for the group's first part only: "Waiting" until a part
// has started, then the group's remaining time.
void ConversionRun::groupTimerTick(const QueueEntry& entry)
{
    // Ticks for the other parts are ignored, since each would add its own second: a group of three
    // would otherwise age three seconds per tick.
    if (entry.partIndex != 0 || entry.listIndex < 0 || entry.listIndex >= tasks_.Count())
        return;
    TDVDItem& group = tasks_[entry.listIndex];
    bool started = false;
    bool allEnded = true;
    for (const QueueEntry& e : queue_) {
        if (e.mergePart && e.listIndex == entry.listIndex) {
            started = started || e.started;
            allEnded = allEnded && e.ended;
        }
    }
    if (!started) {
        group.ProgressText = "Waiting";
        return;
    }
    // The percent is refreshed before the text, because the remaining time is worked out from the
    // elapsed microseconds and the percent together.
    if (group.Checked && group.ProgressPercent < 100 && !allEnded) {
        updateGroupProgress(entry);
        group.ElapsedTime += 1000000;
        group.ProgressText = RemainingTimeProgressText(group.ElapsedTime, group.ProgressPercent);
    }
}

// The caller must have set the entry's ended flag already; otherwise the last part would still
// count as running and the group would not reach its waiting state.
void ConversionRun::mergePartEnded(const QueueEntry& entry, const TTerminateInfo& info)
{
    TDVDItem& group = tasks_[entry.listIndex];
    TDVDItem* part = progressRecord(entry);
    part->ProgressText.clear();
    // A part that was stopped without failing also falls back to 0.
    part->ProgressPercent = info.Finished ? 100 : 0;
    if (info.Failed) {
        // Nothing of this group is joined; its parts' files go with the
        // merge folder when the batch ends.
        merges_.RemoveGroup(group.MergePartIndex);
        group.ProgressPercent = 0;
        group.ProgressText.clear();
        ui_.ShowNotice(FailureNotice(part->DisplayName + part->OutputExt, info.FailMessage));
        return;
    }
    const bool allEnded = std::all_of(queue_.begin(), queue_.end(), [&](const QueueEntry& e) {
        return !e.mergePart || e.listIndex != entry.listIndex || e.ended;
    });
    // The group is not converted yet, since its joined file does not exist; it waits at 90.
    if (allEnded && info.Finished) {
        group.Converted = false;
        group.ProgressPercent = 90;
        group.ProgressText.clear();
    }
}

// The converted parts are the input of a second, smaller batch. The engine's tasks are cleared
// first so that the join tasks and the rebuilt queue both count from 0. If no join can be queued
// or the engine does not start, the batch is finished at once and the progress timer is not
// switched on here.
void ConversionRun::Timer_mergeTimer()
{
    engine_.SetPreviewBitmap(false);
    engine_.ClearTasks();
    if (tasks_.ActiveTask)
        tasks_.ActiveTask->MergeFlag = false;
    merged_ = true;
    running_ = true;
    if (!joinGroups()) {
        merges_.Clear();
        finishBatch();
        return;
    }
    if (!engine_.StartTask(5)) {
        ui_.ShowNotice("Cannot do convert, Error: " + engine_.LastError());
        merges_.Clear();
        finishBatch();
        return;
    }
    ui_.SetProgressTimer(true);
}

// One join task per group, in the order its parts were queued. False after
// the notice when nothing could be queued.
bool ConversionRun::joinGroups()
{
    // The groups by their number, each once.
    std::vector<std::pair<std::string, int>> groups;
    for (const QueueEntry& e : queue_) {
        if (!e.mergePart || e.listIndex < 0 || e.listIndex >= tasks_.Count())
            continue;
        const std::string key = std::to_string(tasks_[e.listIndex].MergePartIndex + 1);
        if (std::none_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; }))
            groups.emplace_back(key, e.listIndex);
    }
    queue_.clear();
    durationTotal_ = 0;
    durationSoFar_ = 0;

    const MergeList converted = merges_;
    std::vector<std::string> paths = converted.Paths();
    merges_.Clear();
    const std::string folder = settings_.build.outputFolder.empty() ? std::string()
                                                                     : WithTrailingSlash(settings_.build.outputFolder);
    while (!paths.empty()) {
        const std::string key = MergeList::GroupKey(paths.front());
        std::vector<std::string> parts;
        for (auto it = paths.begin(); it != paths.end();) {
            if (MergeList::GroupKey(*it) == key) {
                parts.push_back(*it);
                it = paths.erase(it);
            } else {
                ++it;
            }
        }
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (group == groups.end() || parts.size() < 2)
            continue;
        TDVDItem& t = tasks_[group->second];
        ResetProgress(t);

        TInputOptions input;
        input.FileName = parts.front();
        int index = engine_.AddTask(parts.front(), input);
        for (size_t k = 1; index >= 0 && k < parts.size(); ++k) {
            TInputOptions more;
            more.FileName = parts[k];
            if (engine_.AddInput(index, parts[k], more) < 0) {
                engine_.RemoveTask(index);
                index = -1;
            }
        }
        // The joined file is of the parts' own kind: the container and the
        // name ending their conversion gave them ("_pal_dvd.mpg" for a disc).
        const std::string ending = MergeList::PartEnding(parts.front());
        TOutputOptions output;
        output.FileName =
            FreeOutputPath(folder, "Merge Item " + key, ending.empty() ? t.OutputExt : ending, &claimedOutputs_);
        output.Options = JoinOptions(converted.ContainerOptions(parts.front()));
        output.Join = true;
        if (index >= 0 && engine_.SetOutput(index, output.FileName, output) < 0) {
            engine_.RemoveTask(index);
            index = -1;
        }
        if (index < 0) {
            // The group stays unjoined; the user hears why.
            ui_.ShowNotice(FailureNotice(t.DisplayName + t.OutputExt, engine_.LastError()));
            continue;
        }
        claimedOutputs_.insert(output.FileName);
        t.OutputFile = output.FileName;
        durationTotal_ += t.Duration;
        queue_.push_back(QueueEntry{group->second, false, 0, false, false, 0, t.Duration});
    }
    return engine_.TaskCount() > 0;
}

}  // namespace orvanta
