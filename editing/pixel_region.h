#pragma once
// A rectangle of a 24-bit Bitmap worked on in place: the effects read and
// write only these pixels and clamp their neighbours to its edges.

#include <algorithm>
#include <cstdint>

#include "engine/bitmap.h"

namespace orvanta {

struct PixelRegion {
    uint8_t* base = nullptr;  // the top-left pixel
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;

    // The rectangle (left, top, right, bottom exclusive) of a 24-bit bitmap,
    // limited to the bitmap.
    static PixelRegion Of(Bitmap& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        left = std::clamp(left, 0, bitmap.width);
        right = std::clamp(right, left, bitmap.width);
        top = std::clamp(top, 0, bitmap.height);
        bottom = std::clamp(bottom, top, bitmap.height);
        return {bitmap.row(0) + static_cast<size_t>(top) * static_cast<size_t>(bitmap.stride) +
                    static_cast<size_t>(left) * 3,
                right - left, bottom - top, bitmap.stride};
    }

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* row(int32_t y) const { return base + static_cast<ptrdiff_t>(y) * stride; }
    // The pixel at (x, y) with both coordinates clamped into the region.
    uint8_t* clampedAt(int32_t x, int32_t y) const
    {
        return row(std::clamp(y, 0, height - 1)) + std::clamp(x, 0, width - 1) * 3;
    }
};

}  // namespace orvanta
