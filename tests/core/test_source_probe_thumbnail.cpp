#include <gtest/gtest.h>

#include <algorithm>

#include "core/thumbnail.h"

namespace orvanta {
namespace {

struct Bgr {
    uint8_t b, g, r;
    bool operator==(const Bgr&) const = default;
};

Bgr PixelAt(const Bitmap& bitmap, int x, int y)
{
    const uint8_t* p = bitmap.row(y) + x * bitmap.bytesPerPixel();
    return {p[0], p[1], p[2]};
}

Bitmap Solid(int width, int height, Bgr colour, int bpp = 32)
{
    Bitmap bitmap(width, height, bpp);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = bitmap.row(y) + x * bitmap.bytesPerPixel();
            p[0] = colour.b;
            p[1] = colour.g;
            p[2] = colour.r;
        }
    return bitmap;
}

constexpr Bgr kBlack{0, 0, 0};
constexpr Bgr kOrange{20, 140, 250};

TEST(Thumbnail, FitsTheBoxKeepingTheAspectOnBlack)
{
    const struct {
        int width, height;
        int left, top, right, bottom;  // the picture's place in the box, right/bottom exclusive
    } cases[] = {
        {320, 240, 0, 0, 130, 98},  // 4:3 fills the width, one black row below
        {1280, 720, 0, 13, 130, 86},  // 16:9: 73 rows, bars above and below
        {100, 400, 52, 0, 77, 99},  // portrait: 25 columns in the middle
        {64, 48, 0, 0, 130, 98},  // small pictures grow to fit too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Bitmap thumbnail = MakeThumbnail(Solid(c.width, c.height, kOrange));
        ASSERT_EQ(thumbnail.width, kThumbnailWidth);
        ASSERT_EQ(thumbnail.height, kThumbnailHeight);
        EXPECT_EQ(thumbnail.bitsPerPixel, 24);
        for (int y = 0; y < thumbnail.height; ++y)
            for (int x = 0; x < thumbnail.width; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                ASSERT_EQ(PixelAt(thumbnail, x, y), inside ? kOrange : kBlack) << x << "," << y;
            }
    }
}

TEST(Thumbnail, ShrinkingAveragesFineDetail)
{
    // One-pixel checks would turn into stray black and white pixels with a
    // sampling filter; the bell blends them to grey.
    Bitmap checks(260, 198, 24);
    for (int y = 0; y < checks.height; ++y)
        for (int x = 0; x < checks.width; ++x)
            std::fill_n(checks.row(y) + x * 3, 3, uint8_t((x + y) % 2 ? 255 : 0));
    const Bitmap thumbnail = MakeThumbnail(checks);
    for (int y = 2; y < thumbnail.height - 2; ++y)
        for (int x = 2; x < thumbnail.width - 2; ++x) {
            const Bgr p = PixelAt(thumbnail, x, y);
            ASSERT_NEAR(p.g, 128, 12) << x << "," << y;
        }
}

TEST(Thumbnail, EdgesBlendWithoutRinging)
{
    // Left half dark, right half bright: across the edge the values rise
    // steadily, with grey in between and nothing beyond the two levels.
    Bitmap edge = Solid(320, 240, {40, 40, 40}, 24);
    for (int y = 0; y < edge.height; ++y)
        std::fill(edge.row(y) + 160 * 3, edge.row(y) + 320 * 3, uint8_t(220));
    const Bitmap thumbnail = MakeThumbnail(edge);
    int between = 0;
    for (int x = 1; x < thumbnail.width; ++x) {
        const uint8_t left = PixelAt(thumbnail, x - 1, 50).g;
        const uint8_t here = PixelAt(thumbnail, x, 50).g;
        ASSERT_LE(left, here) << x;
        ASSERT_GE(here, 40);
        ASSERT_LE(here, 220);
        between += here > 45 && here < 215;
    }
    EXPECT_GE(between, 1);
    EXPECT_LE(between, 4);
}

TEST(Thumbnail, ResamplesToAnySize)
{
    const Bitmap small = ResampleSmooth(Solid(7, 5, kOrange, 24), 3, 11);
    ASSERT_EQ(small.width, 3);
    ASSERT_EQ(small.height, 11);
    EXPECT_EQ(PixelAt(small, 2, 10), kOrange);
}

TEST(Thumbnail, NoPictureGivesABlackBox)
{
    const Bitmap thumbnail = MakeThumbnail(Bitmap());
    EXPECT_EQ(thumbnail.width, kThumbnailWidth);
    EXPECT_EQ(thumbnail.height, kThumbnailHeight);
    EXPECT_TRUE(std::all_of(thumbnail.pixels.begin(), thumbnail.pixels.end(), [](uint8_t b) { return b == 0; }));
}

TEST(Thumbnail, PlainMusicPictureHasTheMusicPictureSize)
{
    const Bitmap picture = PlainMusicPicture();
    EXPECT_EQ(picture.width, kMusicPictureWidth);
    EXPECT_EQ(picture.height, kMusicPictureHeight);
    EXPECT_EQ(picture.bitsPerPixel, 24);
}

}  // namespace
}  // namespace orvanta
