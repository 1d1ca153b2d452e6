#pragma once
// Loading a subtitle file into a task's entries.

#include <string>

#include "core/task_record.h"

namespace orvanta {

// Replaces the task's entries with the file's and rewinds its cursor. False
// when the file cannot be read or holds no subtitles (see
// ReadSubtitleEntries); the caller shows "Subtitle is load failed.".
bool LoadSubtitleFile(const std::string& fileName, TDVDItem& task);

}  // namespace orvanta
