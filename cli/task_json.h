#pragma once
// A task record as a JSON object whose keys are its field names.

#include <string>

#include "core/task_record.h"

namespace orvanta::cli {

// Every scalar and text field, the track lists and the crop box as arrays,
// the thumbnail as its size (null without one). Merge parts and subtitle
// entries are records of their own and left out.
std::string TaskJson(const TDVDItem& t);

}  // namespace orvanta::cli
