// The effect chain against values worked out by hand from its rules.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "core/task_record.h"
#include "editing/effect_chain.h"
#include "editing/effect_values.h"

namespace orvanta {
namespace {

using Bgr = std::array<int, 3>;

// A Bgr lists blue, green, red, the byte order of a pixel. Values must lie in 0 to 255; the cast
// would wrap others.
Bitmap Filled(int w, int h, Bgr colour)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                b.row(y)[x * 3 + c] = static_cast<uint8_t>(colour[static_cast<size_t>(c)]);
    return b;
}

Bgr At(const Bitmap& b, int x, int y)
{
    const uint8_t* p = b.row(y) + x * 3;
    return {p[0], p[1], p[2]};
}

void Set(Bitmap& b, int x, int y, Bgr colour)
{
    for (int c = 0; c < 3; ++c)
        b.row(y)[x * 3 + c] = static_cast<uint8_t>(colour[static_cast<size_t>(c)]);
}

// EXPECT does not end the test, so an unknown name is reported and the test goes on with default
// values instead of reading an empty optional.
EffectValues Only(std::string_view name)
{
    const auto values = EffectByName(name);
    EXPECT_TRUE(values.has_value()) << name;
    return values.value_or(EffectValues{});
}

// Works on its own copy of the frame and with a new chain, so nothing carries over from one call
// to the next except the caller's overlay. The region is the whole frame.
Bitmap Applied(Bitmap frame, const EffectValues& values, OverlayFrames* overlay = nullptr)
{
    EffectChain chain(overlay);
    EXPECT_TRUE(chain.Apply(frame, values, {0, 0, frame.width, frame.height}));
    return frame;
}

struct ChannelCase {
    const char* effect;
    Bgr in;
    Bgr out;
};

TEST(EffectChain, PerPixelEffectsGiveTheValuesOfTheirRules)
{
    EffectValues contrast;
    contrast.Contrast = 100;
    // Shifts are clamped, not wrapped: blue 250 + 7 gives 255, green 30 - 50 gives 0, red 200 +
    // 100 gives 255.
    EffectValues shifts;
    shifts.RedShift = 100;
    shifts.GreenShift = -50;
    shifts.BlueShift = 7;
    const struct {
        EffectValues values;
        ChannelCase c;
    } cases[] = {
        // 100 + 60 x 155 / 256 = 136, then contrast 150: 136 + 8 x 150 / 256 = 140;
        // 0 -> 59 -> 59 - 69 x 150 / 256 = 19; 255 -> 255 -> 255.
        {Only("highlight"), {"highlight", {100, 0, 255}, {140, 19, 255}}},
        // 200 - 200 x 80 / 256 = 138 -> 138 + 10 x 150 / 256 = 143; 127 stays 127
        // (127 - 39 = 88 -> 88 - 40 x 150 / 256 = 65).
        {Only("darken"), {"darken", {200, 127, 0}, {143, 65, 0}}},
        // Amount 0: every channel the pixel's mean.
        {Only("grayscale"), {"grayscale", {30, 60, 90}, {60, 60, 60}}},
        // Amount 380: base 60 - 89 = -29; 30 -> 44, 60 -> 89, 90 -> 133.
        {Only("bright"), {"bright", {30, 60, 90}, {15, 60, 104}}},
        // 20 - 108 x 100 / 256 < 0 -> 0; 200 + 72 x 100 / 256 = 228; 127 stays.
        {contrast, {"contrast", {20, 200, 127}, {0, 228, 127}}},
        {shifts, {"shifts", {250, 30, 200}, {255, 0, 255}}},
    };
    for (const auto& [values, c] : cases)
        EXPECT_EQ(At(Applied(Filled(4, 3, c.in), values), 2, 1), c.out) << c.effect;
}

// A picture whose grey values (B/3 + G/3 + R/3) are the given ones, one row.
Bitmap GreyRow(const std::vector<int>& greys)
{
    Bitmap b(static_cast<int>(greys.size()), 1);
    for (size_t i = 0; i < greys.size(); ++i) {
        const int t = greys[i];
        // Multiples of three lose nothing when each channel is divided by 3, and red takes the
        // remainder: 5 gives 3, 3, 9 and so 1 + 1 + 3. 254 cannot be made this way, as red would
        // be 258.
        Set(b, static_cast<int>(i), 0, {3 * (t / 3), 3 * (t / 3), 3 * (t - 2 * (t / 3))});
    }
    return b;
}

TEST(EffectChain, PencilThresholdsOnStepsToThePreviousPixel)
{
    // Steps 0, 5, 6, 15, 16, 35, 36, 60, 61 to the previous pixel; one row,
    // so the pixel below is the pixel itself.
    const Bitmap out = Applied(GreyRow({0, 5, 11, 26, 42, 77, 113, 173, 234}), Only("pencil"));
    // The steps sit on both sides of each limit: up to 5 gives 255, up to 15 gives 180, up to 35
    // gives 120, up to 60 gives 60, and 61 gives 0.
    const int expected[] = {255, 255, 180, 180, 120, 120, 60, 60, 0};
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(At(out, x, 0), (Bgr{expected[x], expected[x], expected[x]})) << "x " << x;
}

TEST(EffectChain, PencilComparesWithThePixelBelowAndTheScanOrder)
{
    Bitmap frame = Filled(4, 2, {100, 100, 100});
    for (int x = 0; x < 4; ++x)
        Set(frame, x, 1, {200, 200, 200});
    const Bitmap out = Applied(frame, Only("pencil"));
    // Within row 0 there is no step, so a 0 here can come only from the row below.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(At(out, x, 0)[0], 0) << "a step of 100 below, x " << x;
    EXPECT_EQ(At(out, 0, 1)[0], 0) << "the previous pixel of the scan ends the row above";
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(At(out, x, 1)[0], 255) << "last row compares with itself, x " << x;
}

TEST(EffectChain, MosaicOf20On50PixelsLeavesTheLastColumnAndRow)
{
    Bitmap frame(50, 30);
    // Each pixel holds its own coordinates, so the colour of a block tells which pixel it was
    // taken from.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
            Set(frame, x, y, {x, y, 9});
    const Bitmap out = Applied(frame, Only("mosaic"));
    auto blockColour = [](int sx, int sy) { return Bgr{sx, sy, 9}; };
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 50; ++x) {
            // A block takes the colour of its middle pixel, limited to the picture: x 25 lies in
            // the block from 20 and gets 30, while the block from 40 would need 50 and gets 49. In
            // the same way the rows from 20 on take row 29.
            Bgr want;
            if (x == 49 || y == 29)
                want = {x, y, 9};  // outside every block
            else
                want = blockColour(x < 40 ? x / 20 * 20 + 10 : 49, y < 20 ? 10 : 29);
            ASSERT_EQ(At(out, x, y), want) << x << "," << y;
        }
    }
}

TEST(EffectChain, BlurWorksInPlaceRowByRow)
{
    Bitmap frame = Filled(3, 3, {0, 0, 0});
    Set(frame, 1, 1, {255, 255, 255});
    EffectValues blur;
    blur.Blur = 1;
    // The results fit the mean of the four diagonal neighbours, limited to the picture and rounded
    // down. (0,0) sees itself, (1,0), (0,1) and the white centre: 255 / 4 = 63. (1,0) then sees
    // that 63 and three zeros: 15. (2,0) sees 15, 255 and two zeros: 67.
    const Bitmap out = Applied(frame, blur);
    // Later pixels read the results of earlier ones.
    const int expected[3][3] = {{63, 15, 67}, {19, 32, 20}, {12, 12, 16}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(At(out, x, y)[1], expected[y][x]) << x << "," << y;
    // Blur 2 runs distance 2 then 1: a flat picture stays flat.
    EXPECT_EQ(At(Applied(Filled(5, 5, {90, 90, 90}), Only("blur")), 2, 2), (Bgr{90, 90, 90}));
}

TEST(EffectChain, SharpenAndEmboss)
{
    Bitmap frame = Filled(3, 3, {0, 0, 0});
    Set(frame, 1, 1, {100, 100, 100});
    EffectValues sharpen;
    sharpen.Sharpen = 1;
    const Bitmap sharp = Applied(frame, sharpen);
    EXPECT_EQ(At(sharp, 1, 1)[0], 200);  // 256 x 100 / 128
    EXPECT_EQ(At(sharp, 0, 0)[0], 0);    // (0 - 16 x 100) / 128, clamped
    // A pixel weighs 256 and its eight neighbours -16 each, 128 in sum, so a flat 80 stays 80.
    EXPECT_EQ(At(Applied(Filled(7, 7, {80, 80, 80}), Only("sharpen")), 3, 3)[0], 80);

    // With p the pixel and q its lower right neighbour, the result is (255 - q + p) / 2. (0,1) is
    // not set and counts as 0: (255 - 100 + 0) / 2 = 77.
    Bitmap two(2, 2);
    Set(two, 0, 0, {200, 200, 200});
    Set(two, 1, 0, {50, 50, 50});
    Set(two, 1, 1, {100, 100, 100});
    const Bitmap out = Applied(two, Only("emboss"));
    EXPECT_EQ(At(out, 0, 0)[0], 177);  // (255 - 100 + 200) / 2
    EXPECT_EQ(At(out, 1, 0)[0], 102);  // q clamped to (1,1)
    EXPECT_EQ(At(out, 0, 1)[0], 77);
    EXPECT_EQ(At(out, 1, 1)[0], 127);  // compares with itself
}

TEST(EffectChain, Noise30AddsMinus15To14ToAllChannelsRepeatably)
{
    // The three values lie far enough from 0 and 255 that clamping cannot hide part of the noise.
    const Bitmap frame = Filled(64, 64, {100, 120, 140});
    EffectChain a(nullptr, 7), b(nullptr, 7), c(nullptr, 8);
    Bitmap outA = frame, outB = frame, outC = frame;
    const EffectValues noise = Only("noise");
    a.Apply(outA, noise, {0, 0, 64, 64});
    b.Apply(outB, noise, {0, 0, 64, 64});
    c.Apply(outC, noise, {0, 0, 64, 64});
    std::set<int> seen;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Bgr p = At(outA, x, y);
            const int n = p[0] - 100;
            ASSERT_EQ(p[1] - 120, n);
            ASSERT_EQ(p[2] - 140, n);
            seen.insert(n);
        }
    // The set is sorted, so its ends are the smallest and the largest noise; 30 different values
    // from -15 to 14 mean that none is missing.
    EXPECT_EQ(*seen.begin(), -15);
    EXPECT_EQ(*seen.rbegin(), 14);
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(outA.pixels, outB.pixels) << "the same seed, the same noise";
    EXPECT_NE(outA.pixels, outC.pixels);
}

// An overlay clip of flat frames, counting what it hands out.
class FlatOverlay : public OverlayFrames {
public:
    explicit FlatOverlay(Bgr colour) : colour_(colour) {}
    // The clip frame is smaller than the pictures it is laid over, so the chain has to fit it to
    // them. It returns true on each call: this clip does not end.
    bool NextFrame(Bitmap& frame) override
    {
        ++frames;
        frame = Filled(5, 4, colour_);
        return true;
    }
    int frames = 0;

private:
    Bgr colour_;
};

TEST(EffectChain, OldFilmOnWhiteIsTheClipDesaturatedToAmount5)
{
    FlatOverlay overlay({40, 120, 200});
    // Multiply on white gives the clip; then grey 120 - floor(5 x 120 / 256)
    // plus floor(5 v / 256): 118 + 0, 118 + 2, 118 + 3.
    EXPECT_EQ(At(Applied(Filled(9, 7, {255, 255, 255}), Only("oldfilm"), &overlay), 4, 3), (Bgr{118, 120, 121}));
    // On black the clip vanishes: 200 + floor(255 x -200 / 256) = 0.
    EXPECT_EQ(At(Applied(Filled(9, 7, {0, 0, 0}), Only("oldfilm"), &overlay), 4, 3), (Bgr{0, 0, 0}));
    EXPECT_EQ(overlay.frames, 2) << "one clip frame per picture";
}

TEST(EffectChain, OnlyTheRegionChangesAndItIsLimitedToTheFrame)
{
    const Bitmap frame = Filled(10, 8, {30, 60, 90});
    // Right and bottom are exclusive: {2, 3, 6, 5} covers four columns and two rows. An empty
    // region, or one that starts past the corner, still covers one pixel: {12, 9, 20, 20} ends up
    // on column 9, row 7.
    EffectChain chain;
    const struct {
        EffectRegion region;
        EffectRegion changed;
    } cases[] = {
        {{2, 3, 6, 5}, {2, 3, 6, 5}},
        {{-5, -5, 40, 40}, {0, 0, 10, 8}},  // limited to the frame
        {{4, 4, 4, 4}, {4, 4, 5, 5}},       // at least one pixel
        {{12, 9, 20, 20}, {9, 7, 10, 8}},   // beyond the corner: the last pixel
    };
    for (const auto& [region, changed] : cases) {
        // A new copy for each case, so pixels greyed by the last region cannot pass for this
        // one's.
        Bitmap out = frame;
        ASSERT_TRUE(chain.Apply(out, Only("grayscale"), region));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= changed.left && x < changed.right && y >= changed.top && y < changed.bottom;
                ASSERT_EQ(At(out, x, y), (inside ? Bgr{60, 60, 60} : Bgr{30, 60, 90}))
                    << "region " << region.left << "," << region.top << " pixel " << x << "," << y;
            }
    }
    Bitmap bgra(4, 4, 32);
    EXPECT_FALSE(chain.Apply(bgra, Only("grayscale"), {0, 0, 4, 4})) << "24-bit pictures only";
}

TEST(EffectChain, TaskWithOnlyCropFlipOrRotationLeavesTheFrame)
{
    TDVDItem task;
    task.SourceWidth = 8;
    task.SourceHeight = 6;
    task.FlipHorizontal = true;
    task.FlipVertical = true;
    task.Rotation = 90;
    task.CropSet = true;
    // Left, right, top, bottom: the left half of the picture.
    task.CropBox = {0, 4, 0, 6};
    Bitmap frame = Filled(8, 6, {30, 60, 90});
    // The odd pixel makes a flip or a turn show; a flat picture would look the same after a flip.
    Set(frame, 3, 3, {1, 2, 3});
    const Bitmap before = frame;
    EffectChain chain;
    ApplyTaskEffects(chain, frame, task);
    EXPECT_EQ(frame.pixels, before.pixels);

    // Full desaturation gives each channel the mean: (30 + 60 + 90) / 3 = 60.
    task.Saturation = -255;
    task.CropSet = false;
    ApplyTaskEffects(chain, frame, task);
    EXPECT_EQ(At(frame, 0, 0), (Bgr{60, 60, 60})) << "and with an effect it draws";
}

TEST(EffectValues, ButtonNamesSetOneEffectEach)
{
    EXPECT_EQ(EffectNames().size(), 11u);
    for (const std::string& name : EffectNames()) {
        const auto values = EffectByName(name);
        ASSERT_TRUE(values) << name;
        EXPECT_TRUE(values->Any()) << name;
    }
    EXPECT_FALSE(EffectByName("sepia"));
    // This is the 80 in the darken row of the per-pixel test: 200 - 200 x 80 / 256 = 138.
    EXPECT_EQ(EffectByName("darken")->Lightness, -80);
    EXPECT_EQ(EffectByName("oldfilm")->OldFilm, 10);
}

}  // namespace
}  // namespace orvanta
