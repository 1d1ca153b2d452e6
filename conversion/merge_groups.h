#pragma once
// What the merge window's OK does to the task list: every mission of two or
// more videos becomes one merge-group task holding its videos' tasks as
// parts, in mission order; groups of an earlier OK are dissolved first.

#include <cstdint>
#include <vector>

#include "conversion/merge_missions.h"
#include "core/profile_catalog.h"
#include "core/task_record.h"
#include "engine/bitmap.h"

namespace orvanta {

inline constexpr const char* kMergeIgnoredNotice =
    "There are one or more Merge Mission is empty or with only 1 video.\rMerge Mission is empty or with only 1 "
    "video file will be ignored.";

struct MergeAccepted {
    std::vector<int32_t> missions;  // ids of the missions that became groups
    bool someIgnored = false;       // a mission had fewer than two videos
};

// Every merge group goes back into its parts at the end of the list (percent
// 0, not converted); the group tasks are freed.
void DissolveMergeGroups(TaskList& tasks);

// The merge-group task of mission m with its parts (taken out of tasks).
// Null, and tasks unchanged, when fewer than two of the mission's videos
// are in the list.
TaskPtr MakeMergeGroup(const MergeMission& m, const std::vector<const MergeVideo*>& videos, TaskList& tasks,
                       const TFormat& profile, int profileIndex, const Bitmap* icon);

// The window's OK: dissolves the old groups, appends one group per mission
// of two or more videos (the last one selected).
MergeAccepted AcceptMissions(const MergeMissions& missions, TaskList& tasks, const TFormat& profile,
                             int profileIndex, const Bitmap* icon);

// The merge window's tiles follow the task list: every plain task and every
// part of a group has a tile, tiles of tasks that left the list go, and so
// does a mission that lost every video that way.
void SyncMergeVideos(MergeMissions& missions, const TaskList& tasks);

}  // namespace orvanta
