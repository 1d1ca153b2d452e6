// The crop window's logic: the working rectangle from the frame on screen,
// the turned preview and what OK stores.
#include <gtest/gtest.h>

#include <array>

#include "core/task_record.h"
#include "editing/crop_geometry.h"

namespace orvanta {
namespace {

TEST(CropGeometry, RectangleFromTheFrameIsClampedAndScaled)
{
    // The picture drawn at (20, 35)-(420, 335) of the view, 2 source pixels
    // per view pixel.
    const PixelRect picture{20, 35, 420, 335};
    const struct {
        const char* what;
        ViewFrame frame;
        PixelRect crop;
    } cases[] = {
        {"the whole picture", {20, 35, 420, 335}, {0, 0, 800, 600}},
        {"inside, offsets from the picture's corner", {120, 85, 220.4, 185.6}, {200, 100, 400, 302}},
        {"beyond the right and bottom edges", {320, 235, 500, 400}, {600, 400, 800, 600}},
        {"left of and above the picture", {0, 10, 120, 135}, {0, 0, 200, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CropFromFrame(c.frame, picture, 2.0, 2.0), c.crop) << c.what;
}

// A 4x2 picture with a distinct value in every pixel (blue channel).
Bitmap Numbered()
{
    Bitmap b(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            b.row(y)[x * 3] = static_cast<uint8_t>(10 * (y * 4 + x + 1));
    return b;
}

std::vector<int> Blue(const Bitmap& b)
{
    std::vector<int> v;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            v.push_back(b.row(y)[x * 3]);
    return v;
}

TEST(CropGeometry, PreviewFlipsTurnsAndCuts)
{
    const Bitmap frame = Numbered();  // 10 20 30 40 / 50 60 70 80
    EXPECT_EQ(Blue(CropPreview(frame, {}, false, true, false, 0)), (std::vector<int>{40, 30, 20, 10, 80, 70, 60, 50}));
    EXPECT_EQ(Blue(CropPreview(frame, {}, false, false, true, 0)), (std::vector<int>{50, 60, 70, 80, 10, 20, 30, 40}));
    EXPECT_EQ(Blue(CropPreview(frame, {}, false, false, false, -180)),
              (std::vector<int>{80, 70, 60, 50, 40, 30, 20, 10}))
        << "a half turn keeps the size";
    const Bitmap cut = CropPreview(frame, {1, 0, 3, 2}, true, false, false, 0);
    EXPECT_EQ(cut.width, 2);
    EXPECT_EQ(Blue(cut), (std::vector<int>{20, 30, 60, 70}));
    EXPECT_EQ(CropPreview(frame, {2, 1, 2, 1}, true, false, false, 0).width, 1) << "at least one pixel";
}

TEST(CropGeometry, QuarterTurnIsFittedInsideTheUnturnedSize)
{
    // 8x4: left half 100, right half 200. Clockwise, the left half comes to
    // the top; the 4x8 turn is halved to 2x4 and centred at x 3.
    Bitmap frame(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            frame.row(y)[x * 3] = x < 4 ? 100 : 200;
    for (int rotation : {90, 450, -270}) {
        const Bitmap turned = CropPreview(frame, {}, false, false, false, rotation);
        ASSERT_EQ(turned.width, 8);
        ASSERT_EQ(turned.height, 4);
        const std::vector<int> all = Blue(turned);
        const std::vector<int> row0(all.begin(), all.begin() + 8);
        const std::vector<int> row3(all.begin() + 24, all.end());
        EXPECT_EQ(row0, (std::vector<int>{0, 0, 0, 100, 100, 0, 0, 0})) << rotation;
        EXPECT_EQ(row3, (std::vector<int>{0, 0, 0, 200, 200, 0, 0, 0})) << rotation;
    }
    const Bitmap left = CropPreview(frame, {}, false, false, false, -90);
    EXPECT_EQ(left.row(0)[3 * 3], 200) << "counter-clockwise brings the right half up";
}

TEST(CropGeometry, OkStoresTheRectangleAndCropSetOnlyWhenItDiffers)
{
    TDVDItem task;
    CropSettings s;
    s.rotation = 450;
    s.flipVertical = true;
    s.crop = {0, 0, 640, 480};  // the whole frame, as after Reset
    s.viewFrame = {20, 35, 420, 335};
    s.scaleX = s.scaleY = 1.6;
    StoreCropSettings(s, 640, 480, task);
    EXPECT_FALSE(task.CropSet);
    EXPECT_EQ(task.Rotation, 450) << "kept as turned, not reduced";
    EXPECT_TRUE(task.FlipVertical);
    EXPECT_EQ(task.CropRight, 640);
    EXPECT_EQ(task.CropViewBottom, 335);

    s.crop = {10, 20, 330, 260};
    StoreCropSettings(s, 640, 480, task);
    EXPECT_TRUE(task.CropSet);
    EXPECT_EQ(task.CropBox, (std::array<int32_t, 4>{10, 330, 20, 260})) << "left, right, top, bottom";
    EXPECT_DOUBLE_EQ(task.CropScaleX, 1.6);
}

}  // namespace
}  // namespace orvanta
