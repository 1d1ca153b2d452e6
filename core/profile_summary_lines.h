#pragma once
// The three lines under the profile picture: container, video codec and
// audio codec of the current profile.

#include <array>
#include <string>

#include "core/profile_catalog.h"
#include "core/task_record.h"

namespace orvanta {

// "Format: MP4", "Video Codec: LIBX264", "Audio Codec: AAC". The codecs are
// the first task's when the list has tasks, else the profile's; "-1" (the
// container's default) reads "Smart Fit".
std::array<std::string, 3> SummaryLines(const TFormat& f, const TaskList& tasks);

}  // namespace orvanta
