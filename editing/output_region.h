#pragma once
// Where a task's effect region lands in its output pictures. The region is
// kept in source pixels; the output shows the source cropped, flipped,
// turned and then boxed and scaled into its frame (the command builder
// records where the picture lies in the frame), so the region goes through
// the same steps to cover the same picture content.

#include <cstdint>

#include "editing/effect_chain.h"

namespace orvanta {

struct TDVDItem;

// The task's effect region in an output frame of frameWidth x frameHeight;
// the whole frame when the task holds no region, an empty rectangle when
// the region lies outside the crop.
EffectRegion OutputRegion(const TDVDItem& task, int32_t frameWidth, int32_t frameHeight);

}  // namespace orvanta
