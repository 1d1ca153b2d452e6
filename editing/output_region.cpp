#include "editing/output_region.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/rotation.h"
#include "core/task_record.h"

namespace orvanta {

namespace {

// A rectangle as fractions of the picture it lies in: u across, v down.
struct Span {
    double u0 = 0;
    double v0 = 0;
    double u1 = 1;
    double v1 = 1;
};

// The part of the source picture the output shows: the crop box when the
// builder crops (both even sides above 0), else the whole source.
void ShownPart(const TDVDItem& task, double& left, double& top, double& width, double& height)
{
    left = 0;
    top = 0;
    width = task.SourceWidth;
    height = task.SourceHeight;
    if (!task.CropSet)
        return;
    const auto [l, r, t, b] = task.CropBox;
    const int64_t w = int64_t{r} - l;
    const int64_t h = int64_t{b} - t;
    if (w - w % 2 <= 0 || h - h % 2 <= 0)
        return;  // an empty box crops nothing
    left = l;
    top = t;
    width = static_cast<double>(w);
    height = static_cast<double>(h);
}

// Flips first, then clockwise quarter turns, as the output's filters do.
Span Oriented(Span s, const TDVDItem& task)
{
    if (task.FlipHorizontal)
        s = {1 - s.u1, s.v0, 1 - s.u0, s.v1};
    if (task.FlipVertical)
        s = {s.u0, 1 - s.v1, s.u1, 1 - s.v0};
    switch (QuarterTurns(task.Rotation)) {
    case 1:  // clockwise: (u, v) goes to (1 - v, u)
        return {1 - s.v1, s.u0, 1 - s.v0, s.u1};
    case 2:
        return {1 - s.u1, 1 - s.v1, 1 - s.u0, 1 - s.v0};
    case 3:  // anticlockwise: (u, v) goes to (v, 1 - u)
        return {s.v0, 1 - s.u1, s.v1, 1 - s.u0};
    default:
        return s;
    }
}

int32_t Edge(double fraction, int32_t size)
{
    return static_cast<int32_t>(std::clamp(std::round(fraction * size), 0.0, static_cast<double>(size)));
}

}  // namespace

EffectRegion OutputRegion(const TDVDItem& task, int32_t frameWidth, int32_t frameHeight)
{
    if (task.EffectRight <= task.EffectLeft || task.EffectBottom <= task.EffectTop)
        return {0, 0, frameWidth, frameHeight};
    double left = 0, top = 0, width = 0, height = 0;
    ShownPart(task, left, top, width, height);
    if (width <= 0 || height <= 0) {
        // The source's size is not known: the region is taken as it is.
        left = top = 0;
        width = frameWidth;
        height = frameHeight;
    }
    // The region within the shown part; none when it lies outside.
    const Span inPart{std::clamp((task.EffectLeft - left) / width, 0.0, 1.0),
                      std::clamp((task.EffectTop - top) / height, 0.0, 1.0),
                      std::clamp((task.EffectRight - left) / width, 0.0, 1.0),
                      std::clamp((task.EffectBottom - top) / height, 0.0, 1.0)};
    if (inPart.u1 <= inPart.u0 || inPart.v1 <= inPart.v0)
        return {};
    const Span s = Oriented(inPart, task);
    // Into the place the picture has in the output frame.
    auto box = task.OutputPictureBox;
    if (box[2] <= box[0] || box[3] <= box[1])
        box = {0, 0, 1, 1};
    const auto across = [&](double u) { return box[0] + u * (box[2] - box[0]); };
    const auto down = [&](double v) { return box[1] + v * (box[3] - box[1]); };
    return {Edge(across(s.u0), frameWidth), Edge(down(s.v0), frameHeight), Edge(across(s.u1), frameWidth),
            Edge(down(s.v1), frameHeight)};
}

}  // namespace orvanta
