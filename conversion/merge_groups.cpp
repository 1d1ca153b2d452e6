/*
 * Moves tasks between the flat task list and merge groups, and keeps the merge window's videos in
 * step with that list. Accepting missions first dissolves the old groups, then takes each
 * mission's videos out of the list and appends them as parts of a new group task. Task records are
 * moved, not copied, so a video's task is either in the list or in one group. Syncing works the
 * other way and changes only the missions.
 */
#include "conversion/merge_groups.h"

#include <cmath>

#include "core/merge_group_size.h"

namespace orvanta {

void DissolveMergeGroups(TaskList& tasks)
{
    // Going backwards keeps the remaining indices valid: taking a group shifts only later tasks,
    // and its parts are appended behind the place already passed.
    for (int i = tasks.Count() - 1; i >= 0; --i) {
        if (!tasks[i].MergeFlag)
            continue;
        TaskPtr group = tasks.Take(i);
        for (TaskPtr& part : group->MergeParts) {
            ResetProgress(*part);
            part->Converted = false;
            part->MergeFlag = false;
            part->Status = "Ready";
            tasks.Add(std::move(part));
        }
        group->MergeParts.clear();
        DisposeTask(std::move(group));
    }
}

TaskPtr MakeMergeGroup(const MergeMission& m, const std::vector<const MergeVideo*>& videos, TaskList& tasks,
                       const TFormat& profile, int profileIndex, const Bitmap* icon)
{
    // The videos are counted before any is taken, so that a refusal leaves the list untouched.
    int found = 0;
    for (const MergeVideo* v : videos)
        if (tasks.IndexOfSource(v->file) >= 0)
            ++found;
    if (found < 2)
        return nullptr;

    TaskPtr group = NewTask();
    TDVDItem& g = *group;
    g.MergeFlag = true;
    g.ProfileIndex = profileIndex;
    g.ProfileName = profile.Name;
    g.ProfileTitle = profile.Title;
    g.MergePartIndex = m.id;
    g.Duration = m.duration;
    g.SourceFile = m.title;
    g.DisplayName = m.title;
    g.OutputName = m.title;
    g.Checked = true;
    g.Downloading = false;
    g.DurationText = FormatClock(m.duration);
    g.OutputExt = profile.Ext;
    g.OutputWidth = profile.Width;
    g.OutputHeight = profile.Height;
    // Parts of several sizes: the row reads "Various".
    g.SourceWidth = g.SourceHeight = -1;
    g.FrameWidth = g.FrameHeight = -1;
    g.TrimStart = 0;
    g.TrimEnd = g.ProgressTotal = m.duration;
    g.SourceFormat = "Various";
    g.AudioTracks = {"Default"};
    g.SubtitleTracks = {"Default"};
    g.AudioTrackIndex = g.SubtitleIndex = 0;
    g.Status = "Ready";
    // The group gets a bitmap of its own; the caller's icon is only copied.
    if (icon)
        g.Thumbnail = std::make_unique<Bitmap>(*icon);

    double sourceMB = 0;
    int64_t duration = 0;
    for (const MergeVideo* v : videos) {
        // The index is looked up anew for each video because every Take shifts the tasks behind
        // it. The parts end up in the order of the videos.
        const int index = tasks.IndexOfSource(v->file);
        if (index < 0)
            continue;
        TaskPtr part = tasks.Take(index);
        part->MergePartIndex = m.id;
        sourceMB += SizeTextToMB(part->FileSizeText);
        duration += part->Duration;
        g.MergeParts.push_back(std::move(part));
    }
    // The parts found; a video removed meanwhile does not count.
    g.Duration = duration;
    g.DurationText = FormatClock(duration);
    g.TrimEnd = g.ProgressTotal = duration;
    g.FileSizeText = MegabytesText(sourceMB);
    g.SizeText = GroupSizeText(g, g.FileSizeText);
    // This has to wait until the parts have moved in, since the common frame is derived from them.
    if (g.OutputWidth == -1 || g.OutputHeight == -1)
        CommonFrame(g, g.OutputWidth, g.OutputHeight);
    return group;
}

MergeAccepted AcceptMissions(const MergeMissions& missions, TaskList& tasks, const TFormat& profile,
                             int profileIndex, const Bitmap* icon)
{
    MergeAccepted accepted;
    // Parts of an earlier group must be back in the list, or the search by source file would not
    // find them.
    DissolveMergeGroups(tasks);
    for (const MergeMission& m : missions.Missions()) {
        if (m.count < 2) {
            accepted.someIgnored = true;
            continue;
        }
        std::vector<const MergeVideo*> videos;
        for (int v : missions.MissionVideos(m.id))
            videos.push_back(&missions.Videos()[static_cast<size_t>(v)]);
        TaskPtr group = MakeMergeGroup(m, videos, tasks, profile, profileIndex, icon);
        // The mission counts two or more videos, but fewer than two of them are still in the list.
        if (!group) {
            accepted.someIgnored = true;
            continue;
        }
        tasks.CurrentTask = tasks.Add(std::move(group));
        accepted.missions.push_back(m.id);
    }
    return accepted;
}

void SyncMergeVideos(MergeMissions& missions, const TaskList& tasks)
{
    std::vector<std::string> present;
    const auto add = [&](const TDVDItem& t) {
        if (t.Downloading)
            return;
        present.push_back(t.SourceFile);
        missions.AddVideo(t.SourceFile, t.Duration);
    };
    for (int i = 0; i < tasks.Count(); ++i) {
        const TDVDItem& t = tasks[i];
        if (!t.MergeFlag) {
            add(t);
            continue;
        }
        for (const auto& part : t.MergeParts)
            add(*part);
    }
    // Only missions that hold videos now can lose them below. One that was already empty is left
    // out here and so survives.
    std::vector<int32_t> held;
    for (const MergeMission& m : missions.Missions())
        if (m.count > 0)
            held.push_back(m.id);
    missions.KeepOnly(present);
    // A mission whose videos all left the list (its group was removed) goes
    // with them; the later ones move up.
    for (auto id = held.rbegin(); id != held.rend(); ++id)
        if (missions.Missions()[static_cast<size_t>(*id)].count == 0)
            missions.ForgetMission(*id);
}

}  // namespace orvanta
