#pragma once
// The type lists of the open dialogs that add sources and subtitle files,
// and which entry each way of adding sources selects first.

#include <vector>

#include "platform/qt/file_dialogs.h"

namespace orvanta {

// Positions in OpenDialogFilters() (from 0).
constexpr int kAudioFilesFilter = 9;   // "Add Audios"
constexpr int kVideoFilesFilter = 10;  // "Add Videos"
constexpr int kAllFilesFilter = 11;    // the add button: every supported type

// The thirteen entries, in the dialog's order.
const std::vector<FileFilter>& OpenDialogFilters();
// The three entries of the row's "Add subtitle" dialog, every subtitle type first.
const std::vector<FileFilter>& SubtitleDialogFilters();

}  // namespace orvanta
