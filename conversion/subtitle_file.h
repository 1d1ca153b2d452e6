#pragma once
// Loading a subtitle file into a task's entries.

#include <string>

#include "core/task_record.h"

namespace orvanta {

// Replaces the task's entries with the file's and rewinds its cursor. False
// when the file cannot be read or holds no subtitles (see
// ReadSubtitleEntries), with the reason in error; the caller shows
// SubtitleLoadNotice(error).
bool LoadSubtitleFile(const std::string& fileName, TDVDItem& task, std::string& error);
bool LoadSubtitleFile(const std::string& fileName, TDVDItem& task);

// "Subtitle is load failed." with the reason on the line below it.
std::string SubtitleLoadNotice(const std::string& reason);

}  // namespace orvanta
