// The conversion run's merge steps: queueing a merge group part by part
// with common rates and frame, following its parts, and the join step that
// turns each group's converted parts into one file.

#include <algorithm>
#include <filesystem>

#include "conversion/command_builder.h"
#include "conversion/conversion_run.h"
#include "conversion/merge_rates.h"
#include "conversion/output_path.h"
#include "conversion/remaining_time.h"
#include "conversion/silent_wave.h"
#include "core/merge_folder.h"
#include "core/merge_group_size.h"
#include "core/output_folder.h"
#include "platform/program_folder.h"

namespace orvanta {

// Three passes over the parts: settle a common frame, build each part's options on trial to learn
// its rates, then build again and queue. Frame and rates must be fixed before the first part is
// queued, because the later join copies the streams unchanged and needs parts that match.
void ConversionRun::queueMergeGroup(int listIndex)
{
    TDVDItem& group = tasks_[listIndex];
    if (group.MergeParts.empty())
        return;
    // A part meant at the source's size is converted at the common frame,
    // and so is every other part, whatever size it was given.
    int32_t commonWidth = 0;
    int32_t commonHeight = 0;
    const bool anySourceSize = std::any_of(group.MergeParts.begin(), group.MergeParts.end(), [](const auto& p) {
        return p->OutputWidth == -1 || p->OutputHeight == -1;
    });
    // The common size is written into every part record, also over a size chosen for that part.
    // When CommonFrame finds none, the parts keep what they have.
    if (anySourceSize && CommonFrame(group, commonWidth, commonHeight)) {
        for (auto& part : group.MergeParts) {
            part->OutputWidth = commonWidth;
            part->OutputHeight = commonHeight;
        }
    }

    // The rates each part would get on its own, then the common ones.
    BuildSettings probe = settings_.build;
    // The probe is a copy, so dropping the set of claimed names here keeps trial builds from
    // reserving file names, while settings_.build still has its own set for the real build.
    probe.claimedOutputs = nullptr;
    std::vector<PartRates> rates;
    for (auto& part : group.MergeParts) {
        // On a task in the list this flag marks a merge group, so a part carries it only while it
        // is being built and queued.
        part->MergeFlag = true;
        BuildResult built;
        // A part that cannot be built adds no rates and raises no notice here; the real build
        // below reports the refusal.
        if (BuildOutputOptions(*part, probe, built))
            rates.push_back(PartRates{ParseRateOptions(built.output.Options), part->SourceFrameRate,
                                      static_cast<int32_t>(part->SourceSampleRate), part->SourceChannels});
        part->MergeFlag = false;
    }
    const std::string common = CommonRateText(CommonRates(rates));

    ResetProgress(group);
    const std::string folder = MergeFolder(settings_.build.programDir);
    for (size_t j = 0; j < group.MergeParts.size(); ++j) {
        TDVDItem& part = *group.MergeParts[j];
        ResetProgress(part);
        part.Converted = false;
        tasks_.ActiveTask = &part;
        part.MergeFlag = true;
        settings_.build.mergeCounter = static_cast<int>(j);

        std::string silent;
        // The joined file needs the same kinds of stream from each part, so a part without sound
        // gets a silent wave about as long as itself, passed on as extra audio.
        if (part.AudioStreamCount < 1) {
            // Free names: two groups each have a part 0.
            silent = FreeOutputPath(folder, "temp" + std::to_string(j), ".wav");
            std::string error;
            if (!MakeSilentWave(silent, SilentWaveSeconds(part.Duration), error)) {
                ui_.ShowNotice(FailureNotice(part.DisplayName + part.OutputExt, error));
                part.MergeFlag = false;
                unqueueGroup(listIndex);
                return;
            }
        }
        BuildResult built;
        const bool builtOk = BuildOutputOptions(part, settings_.build, built);
        bool queued = false;
        if (builtOk) {
            // The part's own rates give way to the group's common ones, which is what makes the
            // stream copy possible later.
            built.output.Options = ReplaceRateOptions(built.output.Options, common);
            threadTotal_ += built.threadsRequested;
            queued = AddFileTask(BuildInputOptions(part, settings_.build), built.output, silent);
        } else if (!built.refusal.empty()) {
            ui_.ShowNotice(FailureNotice(part.DisplayName + part.OutputExt, built.refusal));
        }
        part.MergeFlag = false;
        if (!queued) {
            // A group joins whole or not at all.
            unqueueGroup(listIndex);
            return;
        }
        // The path is listed only after the engine took the part, so the merge list holds no file
        // that nothing will write.
        merges_.Add(built.mergeListPath);
        // Parts are laid end to end on one output timeline. If the queue starts with parts of "-t
        // 10" and "-t 20", they start at 0 and 10000000, and the next task starts at 30000000.
        const int64_t startsAt = queue_.empty() ? 0 : queue_.back().startsAt + queue_.back().lengthUs;
        const auto lengthUs = static_cast<int64_t>(DurationOption(built.output.Options) * 1000000);
        // Entries stand in the same order as the engine's tasks; unqueueGroup relies on this when
        // it turns a queue position into a task index.
        queue_.push_back(QueueEntry{listIndex, true, static_cast<int32_t>(j), false, false, startsAt, lengthUs});
    }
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
    // The list indices are known only from the queue, so they must be gathered before it is
    // cleared below.
    for (const QueueEntry& e : queue_) {
        if (!e.mergePart || e.listIndex < 0 || e.listIndex >= tasks_.Count())
            continue;
        // The number in the part file names is one above MergePartIndex: a group with index 0 has
        // the key "1", as in "Merge_Temp1-".
        const std::string key = std::to_string(tasks_[e.listIndex].MergePartIndex + 1);
        if (std::none_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; }))
            groups.emplace_back(key, e.listIndex);
    }
    queue_.clear();
    durationTotal_ = 0;
    durationSoFar_ = 0;

    // This has to be a copy: Paths returns a reference, and the next line empties the list behind
    // it.
    std::vector<std::string> paths = merges_.Paths();
    merges_.Clear();
    const std::string folder = settings_.build.outputFolder.empty() ? std::string()
                                                                     : WithTrailingSlash(settings_.build.outputFolder);
    // Each pass takes the group of the first path and removes all of that group's paths, so the
    // loop ends and the parts keep their queueing order.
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
        // A single part has nothing to be joined to, and a path without a known group number
        // matches no group; both are passed over without a notice.
        if (group == groups.end() || parts.size() < 2)
            continue;
        TDVDItem& t = tasks_[group->second];
        ResetProgress(t);

        TInputOptions input;
        input.FileName = parts.front();
        int index = engine_.AddTask(parts.front(), input);
        // The parts become further inputs of one task. If one is refused, the whole task is
        // removed, so a file with a gap is never made, and the -1 ends the loop.
        for (size_t k = 1; index >= 0 && k < parts.size(); ++k) {
            TInputOptions more;
            more.FileName = parts[k];
            if (engine_.AddInput(index, parts[k], more) < 0) {
                engine_.RemoveTask(index);
                index = -1;
            }
        }
        TOutputOptions output;
        output.FileName = FreeOutputPath(folder, "Merge Item " + key, t.OutputExt, &claimedOutputs_);
        output.Options = " -c:v copy -c:a copy";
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
        // The name is claimed once the engine has accepted it, so a later group in this loop is
        // given another one.
        claimedOutputs_.insert(output.FileName);
        t.OutputFile = output.FileName;
        durationTotal_ += t.Duration;
        // With mergePart false the group-part methods skip this entry. Failed joins were removed
        // from the engine above, so queue positions and task indices still agree.
        queue_.push_back(QueueEntry{group->second, false, 0, false, false, 0, t.Duration});
    }
    return engine_.TaskCount() > 0;
}

}  // namespace orvanta
