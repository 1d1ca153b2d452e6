#pragma once
// Bilinear resampling of 24-bit bitmaps, for the old-film overlay.

#include <cstdint>

#include "engine/bitmap.h"

namespace orvanta {

// dst becomes src scaled to width x height (24-bit) with bilinear
// interpolation between the four nearest source pixels.
void ScaleBilinear(const Bitmap& src, int32_t width, int32_t height, Bitmap& dst);

}  // namespace orvanta
