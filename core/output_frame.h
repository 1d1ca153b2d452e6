#pragma once
// The picture size a task's output is written at, as far as the task alone
// decides it: no picture for an audio-only profile or source, the crop's
// own size for a crop at the source's size, else the profile's frame. The
// command builder sizes crops by the same rules; the task row shows the
// result.

#include <cstdint>

namespace orvanta {

struct TDVDItem;

struct FrameSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const FrameSize&) const = default;
};

// x less its odd one (toward zero): encoders take even picture sides.
int64_t Even(int64_t x);

// The output takes the picture's own size: the profile's -1 ("same as
// source"), or, without a crop, the source's own size as the Setting
// dialog's "Smart Fit" writes it and the command builder writes back. With
// a crop, a frame the size of the source is a frame of its own (a 720p
// profile on a 720p source): the cropped picture is scaled into it.
bool SourceSizedOutput(const TDVDItem& task);

// The players and discs whose frame is fixed whatever the profile says
// (PSP and iPod 320 x 240, VCD, SVCD and DVD by the norm).
bool FixedFrameOutput(const TDVDItem& task);

// A quarter turn of a picture at its own size turns the output frame too,
// unless the output's frame is fixed.
bool TurnsFrame(const TDVDItem& task);

// The source's display aspect: the aspect label's (4:3 or 16:9), else the
// probed one, else width / height.
double SourceDisplayAspect(const TDVDItem& task, double width, double height);

// The crop box's even-sided size, widened or narrowed by how far the
// display aspect differs from the stored frame's, so that the cropped
// picture shows undistorted with square pixels. An empty box gives 0 x 0.
FrameSize CroppedFrame(const TDVDItem& task);

// The frame the output gets: 0 x 0 without a picture; -1 sides when the
// source's size is not known. Disc targets, which set their own frame by
// the norm, are left to their profile's size.
FrameSize OutputFrame(const TDVDItem& task);

}  // namespace orvanta
