#pragma once
// Copying a profile's output settings into tasks.

#include <string>

#include "core/profile_catalog.h"
#include "core/task_record.h"

namespace orvanta {

// The profile fields a task takes from profile f at catalog index index.
void ApplyProfileFields(TDVDItem& task, const TFormat& f, int index);

// The estimated output size text for a task converted at the given rates
// (bits per second; -1 takes the source's): " GB" with one decimal from
// 1000 MB up, else whole " MB".
std::string EstimateSizeText(const TDVDItem& task, int64_t audioBitrate, int64_t videoBitrate);

// Applies profile f to one task that is not a merge group: its fields, its
// size estimate and Status "Ready".
void ApplyProfileToTask(TDVDItem& task, const TFormat& f, int index);

// Applies profile f to every task of the list. A merge group's parts each
// get the profile; the group's size is the sum of theirs (its source size
// when that is 0) and it keeps the parts' common frame when f keeps the
// source size.
void ApplyProfileToTasks(TaskList& list, const TFormat& f, int index);

}  // namespace orvanta
