// The effects, the crop and the turns on pictures of every width a source
// can have, down to one pixel, and the sizes phones and the web produce.
// Each picture's row padding is filled with a guard value first: a pass that
// strays past a row's last pixel changes it (the sanitizer build only sees
// strays past the whole buffer).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/crop_geometry.h"
#include "editing/effect_chain.h"
#include "editing/effect_values.h"

namespace orvanta {
namespace {

constexpr uint8_t kGuard = 0x5A;

struct Size {
    int width;
    int height;
};

std::vector<Size> Sizes()
{
    std::vector<Size> sizes;
    for (int w = 1; w <= 64; ++w) {
        sizes.push_back({w, 1 + w % 5});
        sizes.push_back({w, 17});
    }
    for (Size s : {Size{360, 640}, Size{426, 240}, Size{440, 480}, Size{540, 960}, Size{636, 358}, Size{1080, 1920}})
        sizes.push_back(s);
    return sizes;
}

// A busy picture (every pixel different, edges that sharpen and emboss
// react to) with the guard value in every byte past the pixels.
Bitmap Picture(int width, int height)
{
    Bitmap b(width, height);
    std::fill(b.pixels.begin(), b.pixels.end(), kGuard);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < b.rowBytes(); ++x)
            b.row(y)[x] = static_cast<uint8_t>((x * 37 + y * 91 + (x / 3 + y) % 2 * 120) & 0xFF);
    return b;
}

// The first byte outside the pixels that lost the guard value, or -1.
long StrayByte(const Bitmap& b)
{
    for (size_t i = 0; i < b.pixels.size(); ++i) {
        const size_t y = i / static_cast<size_t>(b.stride);
        const size_t x = i % static_cast<size_t>(b.stride);
        const bool inside = y < static_cast<size_t>(b.height) && x < static_cast<size_t>(b.rowBytes());
        if (!inside && b.pixels[i] != kGuard)
            return static_cast<long>(i);
    }
    return -1;
}

std::string Named(const Size& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

TEST(EveryPictureSize, EachEffectStaysInsideItsRowsAndRegion)
{
    for (const std::string& name : EffectNames()) {
        const EffectValues values = EffectByName(name).value_or(EffectValues{});
        EffectChain chain;
        for (const Size& s : Sizes()) {
            SCOPED_TRACE(name + " on " + Named(s));
            // The whole picture, then the last column and row alone.
            const EffectRegion regions[] = {{0, 0, s.width, s.height},
                                            {s.width - 1, s.height - 1, s.width, s.height}};
            for (const EffectRegion& region : regions) {
                Bitmap frame = Picture(s.width, s.height);
                const Bitmap before = frame;
                ASSERT_TRUE(chain.Apply(frame, values, region));
                EXPECT_EQ(StrayByte(frame), -1);
                // Nothing left of or above the region changes.
                for (int y = 0; y < region.top; ++y)
                    ASSERT_TRUE(std::equal(frame.row(y), frame.row(y) + frame.rowBytes(), before.row(y)));
                for (int y = region.top; y < s.height; ++y)
                    ASSERT_TRUE(std::equal(frame.row(y), frame.row(y) + region.left * 3, before.row(y)));
            }
        }
    }
}

TEST(EveryPictureSize, CropFlipsAndTurnsGiveTheirSizeAndCorners)
{
    for (const Size& s : Sizes()) {
        const Bitmap frame = Picture(s.width, s.height);
        // A crop that leaves the last column and row, or a single pixel.
        const PixelRect crops[] = {{s.width / 2, s.height / 2, s.width, s.height},
                                   {s.width - 1, s.height - 1, s.width, s.height}};
        for (const PixelRect& crop : crops)
            for (int flips = 0; flips < 4; ++flips)
                for (int rotation : {0, 90, 180, 270}) {
                    SCOPED_TRACE(Named(s) + " crop " + std::to_string(crop.left) + "," + std::to_string(crop.top)
                                 + " flips " + std::to_string(flips) + " rotation " + std::to_string(rotation));
                    const bool h = flips & 1;
                    const bool v = flips & 2;
                    const Bitmap out = CropPreview(frame, crop, true, h, v, rotation);
                    ASSERT_FALSE(out.empty());
                    EXPECT_EQ(out.bitsPerPixel, 24);
                    EXPECT_LE(out.rowBytes(), out.stride - Bitmap::kRowSlack);
                    if (rotation % 180 == 0) {
                        // Unturned, the cut keeps its size and its far corner lands where
                        // the flips put it.
                        ASSERT_EQ(out.width, crop.right - crop.left);
                        ASSERT_EQ(out.height, crop.bottom - crop.top);
                        const int x = (h != (rotation == 180)) ? 0 : out.width - 1;
                        const int y = (v != (rotation == 180)) ? 0 : out.height - 1;
                        const uint8_t* corner = out.row(y) + x * 3;
                        const uint8_t* source = frame.row(s.height - 1) + (s.width - 1) * 3;
                        EXPECT_TRUE(std::equal(corner, corner + 3, source));
                    }
                }
    }
}

}  // namespace
}  // namespace orvanta
