#pragma once
// The type list of the open dialog that adds sources, and which entry each
// way of adding selects first.

#include <vector>

#include "platform/qt/file_dialogs.h"

namespace orvanta {

// Positions in OpenDialogFilters() (from 0).
constexpr int kAudioFilesFilter = 9;   // "Add Audios"
constexpr int kVideoFilesFilter = 10;  // "Add Videos"
constexpr int kAllFilesFilter = 11;    // the add button: every supported type

// The thirteen entries, in the dialog's order.
const std::vector<FileFilter>& OpenDialogFilters();

}  // namespace orvanta
