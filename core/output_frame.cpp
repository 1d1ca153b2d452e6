/*
 * Works out the picture size of a task's output from its profile, source, crop and rotation
 * fields. OutputFrame picks the source's or profile's frame, lets CroppedFrame replace it when the
 * output follows the source's size, and swaps the sides last if TurnsFrame says so. Nothing here
 * changes the task or keeps state.
 */
#include "core/output_frame.h"

#include <cmath>

#include "core/rotation.h"
#include "core/task_record.h"
#include "platform/number_text.h"

namespace orvanta {

int64_t Even(int64_t x)
{
    return x - x % 2;
}

namespace {

// The profile's "same as source" on either side.
bool SourceSizeAsked(const TDVDItem& task)
{
    return task.OutputWidth == -1 || task.OutputHeight == -1;
}

}  // namespace

bool SourceSizedOutput(const TDVDItem& task)
{
    return SourceSizeAsked(task) ||
           (!task.CropSet && task.OutputWidth == task.SourceWidth && task.OutputHeight == task.SourceHeight);
}

bool FixedFrameOutput(const TDVDItem& task)
{
    for (const char* ext : {".psp", ".ipod", ".vcd", ".svcd", ".dvd"})
        if (task.OutputExt == ext)
            return true;
    return false;
}

bool TurnsFrame(const TDVDItem& task)
{
    return QuarterTurns(task.Rotation) % 2 == 1 && SourceSizedOutput(task) && !FixedFrameOutput(task);
}

double SourceDisplayAspect(const TDVDItem& task, double width, double height)
{
    // Classes 0 and 1 override the probed text; any other value, such as the 999 set by probing,
    // falls through to it.
    if (task.AspectClass == 0)
        return 4.0 / 3.0;
    if (task.AspectClass == 1)
        return 16.0 / 9.0;
    double probed = 0;
    // A probed "0" means unknown, so it must not pass as a ratio.
    if (ReadDecimalNumber(task.SourceAspect, probed) && probed > 0)
        return probed;
    return height != 0 ? width / height : 0;
}

FrameSize CroppedFrame(const TDVDItem& task)
{
    const auto [left, right, top, bottom] = task.CropBox;
    const int64_t w = Even(int64_t{right} - left);
    const int64_t h = Even(int64_t{bottom} - top);
    // An empty or inverted box, or one under two pixels on a side, ends here.
    if (w <= 0 || h <= 0)
        return {};
    // Without a known display aspect the pixels count as square: the frame's
    // own ratio, so that nothing is widened.
    const double r0 = task.SourceHeight != 0 ? static_cast<double>(task.SourceWidth) / task.SourceHeight : 0;
    const double d = SourceDisplayAspect(task, task.SourceWidth, task.SourceHeight);
    const int64_t adjusted = Even(std::llround(static_cast<double>(w) * (d - r0) + static_cast<double>(w)));
    // With a stored ratio of 3.0 shown at 4:3 the factor is 1 + 1.33 - 3, below zero, so the plain
    // crop width stands in.
    return {static_cast<int32_t>(adjusted > 0 ? adjusted : w), static_cast<int32_t>(h)};
}

FrameSize OutputFrame(const TDVDItem& task)
{
    // One -1 is enough to take both source sides: 1280 x -1 on a 1920 x 1080 source gives 1920 x
    // 1080.
    const FrameSize frame = SourceSizeAsked(task) ? FrameSize{task.SourceWidth, task.SourceHeight}
                                                  : FrameSize{task.OutputWidth, task.OutputHeight};
    const bool noProfilePicture = task.OutputWidth == 0 && task.OutputHeight == 0;
    const bool noSourcePicture = task.SourceWidth == 0 && task.SourceHeight == 0;
    if (noProfilePicture || noSourcePicture)
        return {};
    FrameSize shown = frame;
    if (task.CropSet && SourceSizedOutput(task)) {
        const FrameSize cropped = CroppedFrame(task);
        // An empty crop box leaves the whole frame in place.
        if (cropped.width > 0)
            shown = cropped;
    }
    // The swap follows the crop because the box is measured on the unturned picture: 640 x 360 at
    // 90 degrees becomes 360 x 640.
    return TurnsFrame(task) ? FrameSize{shown.height, shown.width} : shown;
}

}  // namespace orvanta
