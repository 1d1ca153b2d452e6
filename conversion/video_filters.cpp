#include "conversion/video_filters.h"

#include "core/task_record.h"

namespace orvanta {

std::string PadFilter(int64_t w, int64_t h, int64_t top, int64_t bottom, int64_t left, int64_t right)
{
    const auto evenUp = [](int64_t side) { return side + (side & 1); };
    return "pad=" + std::to_string(evenUp(w + left + right)) + ":" + std::to_string(evenUp(h + top + bottom)) + ":" +
           std::to_string(left) + ":" + std::to_string(top) + ":black";
}

std::string CropFilter(const TDVDItem& task)
{
    const auto [left, right, top, bottom] = task.CropBox;
    if (top > 0 || bottom < task.SourceHeight || left > 0 || right < task.SourceWidth)
        return "crop=" + std::to_string(right - left) + ":" + std::to_string(bottom - top) + ":" +
               std::to_string(left) + ":" + std::to_string(top);
    return {};
}

}  // namespace orvanta
