#pragma once
// "convert --crop/--rotate/--hflip/--vflip/--effect/--effect-region": the
// picture edits written into each task as the crop and effects windows do.

#include <string>

#include "cli/convert_options.h"

namespace orvanta {
class TaskList;
}

namespace orvanta::cli {

// False with error set when a rectangle lies outside a source's picture or a
// source has no picture to edit.
bool ApplyEditOptions(const ConvertOptions& options, TaskList& tasks, std::string& error);

// True when the options ask for any edit.
bool HasEditOptions(const ConvertOptions& options);

}  // namespace orvanta::cli
