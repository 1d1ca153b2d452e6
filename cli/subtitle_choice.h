#pragma once
// "convert --subtitle FILE" and "--subtitle-track N": the subtitle choice of
// every task, as the row's drop-down would set it.

#include <string>

#include "cli/convert_options.h"
#include "core/task_record.h"

namespace orvanta::cli {

// Loads the file into every task with "Add subtitle" chosen, or chooses the
// subtitle stream N of each Matroska source (extracted by the run). False
// with error naming the file when that cannot be done.
bool ChooseSubtitles(TaskList& tasks, const ConvertOptions& options, std::string& error);

}  // namespace orvanta::cli
