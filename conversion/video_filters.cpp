/*
 * Builds filter texts from a task's crop, flip and rotation settings. The functions share no state
 * and run nothing; an empty result means that no filter is needed. OrientationFilter joins its
 * steps into one chain and uses PadFilter for the bars around a turned picture.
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
    // Adds 1 to an odd side: 853 becomes 854. The offsets stay as given, so the extra pixel falls
    // on the right or bottom.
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

// Rounds down to an even number but never below 2: 7 gives 6, and 1 gives 2.
int64_t EvenAtLeast2(int64_t x)
{
    return std::max<int64_t>(2, x - x % 2);
}

}  // namespace

std::string OrientationFilter(const TDVDItem& task, int64_t w, int64_t h)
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
        AppendFilter(chain, turns == 1 ? "transpose=1" : "transpose=2");
        if (w > 0 && h > 0 && w != h) {
            // The turned picture is h x w; fit it inside w x h.
            const int64_t frameW = EvenAtLeast2(w);
            const int64_t frameH = EvenAtLeast2(h);
            // For 1920 x 1080 the turned picture is 1080 x 1920, so fit is min(1.78, 0.5625) and
            // the result 608 x 1080, with bars of 656 left and right.
            const double fit = std::min(static_cast<double>(frameW) / static_cast<double>(h),
                                        static_cast<double>(frameH) / static_cast<double>(w));
            // The cap keeps rounding from exceeding the frame, which would make a border negative.
            const int64_t fitW = std::min(frameW, EvenAtLeast2(std::llround(static_cast<double>(h) * fit)));
            const int64_t fitH = std::min(frameH, EvenAtLeast2(std::llround(static_cast<double>(w) * fit)));
            const int64_t top = (frameH - fitH) / 2;
            const int64_t left = (frameW - fitW) / 2;
            AppendFilter(chain, "scale=" + std::to_string(fitW) + ":" + std::to_string(fitH));
            // Offsets are rounded down to even and the opposite border takes the remainder, so the
            // sums still equal the frame.
            AppendFilter(chain, PadFilter(fitW, fitH, top - top % 2, frameH - fitH - (top - top % 2), left - left % 2,
                                  frameW - fitW - (left - left % 2)));
        }
    }
    return chain;
}

}  // namespace orvanta
