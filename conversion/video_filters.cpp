/*
 * Builds FFmpeg filter texts for cropping, padding and orientation from a task's settings and
 * plain pixel sizes, with no state between calls. OrientationFilter folds the rotation and flips
 * together, asks QuarterTurnFit where a turned picture goes, and has PadFilter add the bars around
 * it.
 */
#include "conversion/video_filters.h"

#include <algorithm>
#include <cmath>

#include "conversion/option_text.h"
#include "core/rotation.h"
#include "core/task_record.h"

namespace orvanta {

std::string PadFilter(int64_t w, int64_t h, int64_t top, int64_t bottom, int64_t left, int64_t right)
{
    // Only the totals are rounded, not the borders: a width of 607 without borders gives 608, and
    // the extra column falls on the right because left stays the offset.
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

namespace {

int64_t EvenAtLeast2(int64_t x)
{
    return std::max<int64_t>(2, x - x % 2);
}

}  // namespace

TurnedFit QuarterTurnFit(int64_t w, int64_t h)
{
    TurnedFit f;
    f.frameW = EvenAtLeast2(w);
    f.frameH = EvenAtLeast2(h);
    f.fitW = f.frameW;
    f.fitH = f.frameH;
    if (w <= 0 || h <= 0 || w == h)
        return f;
    // The turned picture is h x w; fit it inside w x h.
    const double fit = std::min(static_cast<double>(f.frameW) / static_cast<double>(h),
                                static_cast<double>(f.frameH) / static_cast<double>(w));
    // For 1920 x 1080, fit is min(1920/1080, 1080/1920) = 0.5625, which gives a 608 x 1080 picture
    // with left 656 and top 0. The outer min keeps rounding from passing the frame.
    f.fitW = std::min(f.frameW, EvenAtLeast2(std::llround(static_cast<double>(h) * fit)));
    f.fitH = std::min(f.frameH, EvenAtLeast2(std::llround(static_cast<double>(w) * fit)));
    const int64_t top = (f.frameH - f.fitH) / 2;
    const int64_t left = (f.frameW - f.fitW) / 2;
    // Even offsets keep the picture on whole chroma samples in 4:2:0; a pixel dropped here goes to
    // the bottom or right bar.
    f.top = top - top % 2;
    f.left = left - left % 2;
    return f;
}

std::string OrientationFilter(const TDVDItem& task, int64_t w, int64_t h, bool turnFrame)
{
    const int32_t turns = QuarterTurns(task.Rotation);
    // A half turn is both flips; flips commute, so they fold together.
    const bool hflip = task.FlipHorizontal != (turns == 2);
    const bool vflip = task.FlipVertical != (turns == 2);
    std::string chain;
    if (hflip)
        AppendFilter(chain, "hflip");
    if (vflip)
        AppendFilter(chain, "vflip");
    if (turns % 2 == 1) {
        // 1 turns clockwise, 2 counter-clockwise. It comes after the flips, which therefore act on
        // the unturned picture.
        AppendFilter(chain, turns == 1 ? "transpose=1" : "transpose=2");
        if (!turnFrame && w > 0 && h > 0 && w != h) {
            const TurnedFit f = QuarterTurnFit(w, h);
            AppendFilter(chain, "scale=" + std::to_string(f.fitW) + ":" + std::to_string(f.fitH));
            AppendFilter(chain, PadFilter(f.fitW, f.fitH, f.top, f.frameH - f.fitH - f.top, f.left,
                                          f.frameW - f.fitW - f.left));
        }
    }
    return chain;
}

}  // namespace orvanta
