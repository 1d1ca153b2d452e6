#pragma once
// Turning a finished download row into an ordinary task: the file is
// probed as an added file is, and the row keeps its page and link.

#include <string>

#include "core/source_probe.h"
#include "core/task_record.h"

namespace orvanta {

// The row's texts when probing fails.
inline constexpr const char* kDownloadFormatRefused = "此视频文件格式不能被转换!";
inline constexpr const char* kDownloadDecodeFailed = "此视频文件解码失败!";
inline constexpr const char* kDownloadProbeFailed = "Video Decode failed！";

// On the user-interface thread. True when the task is now a ready file
// task (Downloading false, Checked true, Status "Ready"); otherwise its
// DownloadText tells why and ProgressText is empty. The file stays either way.
bool ProbeDownloadedFile(TDVDItem& task, const std::string& path, SourceProbe& probe, const TFormat& profile,
                         int profileIndex, int taskCount);

}  // namespace orvanta
