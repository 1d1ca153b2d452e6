/*
 * Resamples a bitmap in integer arithmetic. The source position of each destination column and row
 * is worked out once, then each output pixel blends the two columns and two rows around its
 * position, first across and then down.
 */
#include "editing/bitmap_scaling.h"

#include <algorithm>
#include <vector>

namespace orvanta {

namespace {

// Source position of each destination column or row in 16.16 fixed point,
// pixel centres aligned, clamped to the source.
std::vector<int64_t> SamplePositions(int32_t from, int32_t to)
{
    std::vector<int64_t> pos(static_cast<size_t>(to));
    const int64_t limit = static_cast<int64_t>(from - 1) << 16;
    for (int32_t i = 0; i < to; ++i) {
        // Halving 4 pixels to 2 gives 0.5 and 2.5, an even mix of pixels 0 and 1, then of 2 and 3.
        // Enlarging 2 to 4 starts at -0.25, which the clamp turns into 0.
        const int64_t p = ((2 * static_cast<int64_t>(i) + 1) * from * 65536) / (2 * static_cast<int64_t>(to)) - 32768;
        pos[static_cast<size_t>(i)] = std::clamp<int64_t>(p, 0, limit);
    }
    return pos;
}

}  // namespace

void ScaleBilinear(const Bitmap& src, int32_t width, int32_t height, Bitmap& dst)
{
    if (dst.width != width || dst.height != height || dst.bitsPerPixel != 24)
        dst.allocate(width, height, 24);
    if (src.empty() || dst.empty())
        return;
    // The step follows the source depth, so a 32-bit source gives its first three bytes and the
    // fourth is skipped.
    const int32_t bpp = src.bytesPerPixel();
    const std::vector<int64_t> xs = SamplePositions(src.width, width);
    const std::vector<int64_t> ys = SamplePositions(src.height, height);
    for (int32_t y = 0; y < height; ++y) {
        const int64_t sy = ys[static_cast<size_t>(y)];
        const int32_t y0 = static_cast<int32_t>(sy >> 16);
        const int32_t y1 = std::min(y0 + 1, src.height - 1);
        const int32_t fy = static_cast<int32_t>(sy & 0xFFFF);
        const uint8_t* r0 = src.row(y0);
        const uint8_t* r1 = src.row(y1);
        uint8_t* out = dst.row(y);
        for (int32_t x = 0; x < width; ++x, out += 3) {
            const int64_t sx = xs[static_cast<size_t>(x)];
            const int32_t x0 = static_cast<int32_t>(sx >> 16);
            const int32_t x1 = std::min(x0 + 1, src.width - 1);
            const int32_t fx = static_cast<int32_t>(sx & 0xFFFF);
            for (int c = 0; c < 3; ++c) {
                const int64_t top = r0[x0 * bpp + c] * (65536 - fx) + r0[x1 * bpp + c] * fx;
                const int64_t bottom = r1[x0 * bpp + c] * (65536 - fx) + r1[x1 * bpp + c] * fx;
                // The weights across and down multiply to a total of 2^32, so adding 2^31 rounds
                // to nearest before the shift. The sum needs 64 bits.
                out[c] = static_cast<uint8_t>((top * (65536 - fy) + bottom * fy + (int64_t{1} << 31)) >> 32);
            }
        }
    }
}

}  // namespace orvanta
