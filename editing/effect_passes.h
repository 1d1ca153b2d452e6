#pragma once
// The single steps of the effect chain, each one pass over a region in
// place. Channel tables keep the per-pixel work to look-ups and integer sums.
// Where the processor has AVX-512 VBMI the table, saturation, blur and
// sharpen passes run vector kernels (avx512_kernels.h) for most of their
// bytes; the results are the plain loops' bytes.

#include <cstdint>
#include <vector>

#include "editing/pixel_region.h"

namespace orvanta {

// v - floor(v |L| / 256) for L < 0, v + floor(L (255 - v) / 256) for L > 0,
// then contrast 150.
void ApplyLightness(const PixelRegion& r, int32_t lightness);
// Away from the middle grey by |128 - v| C / 256, clamped.
void ApplyContrast(const PixelRegion& r, int32_t contrast);
// g - floor(a g / 256) + floor(a v / 256) with g the pixel's mean: amount 0
// is grey, 256 leaves the colour, more strengthens it.
void ApplySaturation(const PixelRegion& r, int32_t amount);
// Grey, then dark lines where the grey steps to the previous pixel of the
// scan or to the pixel below. grey holds width x height bytes of scratch.
void ApplyPencil(const PixelRegion& r, std::vector<uint8_t>& grey);
// size x size blocks of one colour.
void ApplyMosaic(const PixelRegion& r, int32_t size);
// Passes at distances blur, blur - 1, ..., 1 of the mean of the four
// diagonal neighbours, in place.
void ApplyBlur(const PixelRegion& r, int32_t blur);
// (256 c - 16 S) / 128 with S the eight neighbours at that distance, in place.
void ApplySharpen(const PixelRegion& r, int32_t distance);
// ((255 - q) + p) / 2 with q the pixel one down and one right.
void ApplyEmboss(const PixelRegion& r);
// One value of [-(N / 2), N - 1 - N / 2] per pixel added to its three
// channels; state is the generator, advanced per pixel.
void ApplyNoise(const PixelRegion& r, int32_t range, uint32_t& state);
// Adds each shift to its channel, clamped.
void ApplyChannelShifts(const PixelRegion& r, int32_t red, int32_t green, int32_t blue);
// Multiplies the region with a picture of its size:
// m + floor(255 (floor(m r / 255) - m) / 256).
void ApplyMultiplyBlend(const PixelRegion& r, const PixelRegion& overlay);

}  // namespace orvanta
