// The passes' AVX-512 kernels against their plain loops: the same bytes for
// every picture, region and value. On a processor without the kernels both
// runs take the plain loops and the comparisons hold trivially; the cases
// that call the kernels directly are skipped there.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "editing/avx512_kernels.h"
#include "editing/byte_tables_simd.h"
#include "editing/effect_passes.h"
#include "editing/saturation_simd.h"

namespace orvanta {
namespace {

// Random bytes, or a smooth picture (gradients and a little noise) whose
// blur and sharpen results stay mostly unclamped.
Bitmap Picture(int32_t w, int32_t h, bool smooth, std::mt19937& random)
{
    Bitmap b(w, h);
    std::uniform_int_distribution<int> byte(0, 255), noise(-3, 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t c = 0; c < 3; ++c) {
                const int v = smooth ? 40 + (x * (c + 1) + y * 2) % 170 + noise(random) : byte(random);
                b.row(y)[x * 3 + c] = static_cast<uint8_t>(v);
            }
    return b;
}

using Pass = std::function<void(const PixelRegion&)>;

// Where a region sits in its picture: its size and the margins around it
// (none left and right makes its rows one run of bytes).
struct Placement {
    int32_t width, height, left, top, right, bottom;
};

// Placement number i of a walk over widths 1..200 and short heights, with
// and without margins.
Placement PlacementNumber(int32_t i)
{
    const int32_t margin = i % 3 == 0 ? 0 : 1 + i % 5;
    return {1 + i % 200, 1 + (i / 7) % 9, margin, i % 2, margin / 2, (i / 3) % 2};
}

class EffectPassesFast : public ::testing::Test {
protected:
    void TearDown() override { AllowAvx512Kernels(true); }

    // Runs pass on the region of a fresh picture with the kernels off and on
    // and expects every byte of the two pictures to match.
    void ExpectSameAsPlainLoops(const Pass& pass, const Placement& at, bool smooth, const std::string& what)
    {
        const Bitmap picture = Picture(at.left + at.width + at.right, at.top + at.height + at.bottom, smooth, random_);
        Bitmap plain = picture, fast = picture;
        auto region = [&at](Bitmap& b) {
            return PixelRegion::Of(b, at.left, at.top, at.left + at.width, at.top + at.height);
        };
        AllowAvx512Kernels(false);
        pass(region(plain));
        AllowAvx512Kernels(true);
        pass(region(fast));
        for (size_t i = 0; i < plain.pixels.size(); ++i)
            if (fast.pixels[i] != plain.pixels[i]) {
                ADD_FAILURE() << what << ", region " << at.width << "x" << at.height << " at " << at.left << ","
                              << at.top << ": byte " << i % static_cast<size_t>(plain.stride) << " of row "
                              << i / static_cast<size_t>(plain.stride) << " is " << int{fast.pixels[i]}
                              << ", the plain loops give " << int{plain.pixels[i]};
                return;
            }
    }

    std::mt19937 random_{20240611};
};

TEST_F(EffectPassesFast, ByteTablePassesForEveryValue)
{
    // Beyond +-256 the lightness and shift tables change no further; larger
    // contrasts only clamp more entries (the kernels' look-ups of any table
    // are the last case here).
    int32_t n = 0;
    for (const int32_t v : {-65536, -1000, 1000, 32512, 65536})
        ExpectSameAsPlainLoops([v](const PixelRegion& r) { ApplyContrast(r, v); }, PlacementNumber(n++), false,
                               "contrast " + std::to_string(v));
    for (int32_t v = -300; v <= 300; ++v, ++n) {
        const std::string value = std::to_string(v);
        ExpectSameAsPlainLoops([v](const PixelRegion& r) { ApplyLightness(r, v); }, PlacementNumber(n), false,
                               "lightness " + value);
        ExpectSameAsPlainLoops([v](const PixelRegion& r) { ApplyContrast(r, v); }, PlacementNumber(n + 1), false,
                               "contrast " + value);
        // Equal shifts take the one-table kernel, the others three tables.
        ExpectSameAsPlainLoops([v](const PixelRegion& r) { ApplyChannelShifts(r, v, v, v); }, PlacementNumber(n + 2),
                               false, "shifts all " + value);
        ExpectSameAsPlainLoops([v](const PixelRegion& r) { ApplyChannelShifts(r, v, -v / 2, 7 - v); },
                               PlacementNumber(n + 3), false, "shifts " + value);
    }
}

TEST_F(EffectPassesFast, SaturationForEveryAmountOfTheKernelAndPastItsEnds)
{
    const int32_t low = kSaturationAvx512MinAmount, high = kSaturationAvx512MaxAmount;
    int32_t n = 0;
    for (int32_t a = low - 3; a <= high + 3; ++a, ++n)
        ExpectSameAsPlainLoops([a](const PixelRegion& r) { ApplySaturation(r, a); }, PlacementNumber(n), false,
                               "amount " + std::to_string(a));
    // Larger pictures, so that the blocks of 64 pixels run full.
    for (const int32_t a : {low - 256, low, 1, 128, 255, 256, 380, 511, high, high + 1, 65791})
        for (const int32_t width : {63, 64, 65, 128, 200})
            ExpectSameAsPlainLoops([a](const PixelRegion& r) { ApplySaturation(r, a); }, {width, 5, 0, 1, 0, 1},
                                   false, "amount " + std::to_string(a));
}

TEST_F(EffectPassesFast, BlurAndSharpenForEachDistance)
{
    const struct {
        const char* name;
        std::function<void(const PixelRegion&, int32_t)> pass;
        int32_t from, to;
    } passes[] = {
        {"blur", ApplyBlur, 1, 8},
        // 0 and negative distances are the pass's own limits; 11 and more
        // leave no new byte inside a 32-byte block to wait for.
        {"sharpen", ApplySharpen, -3, 14},
    };
    int32_t n = 0;
    for (const auto& p : passes)
        for (int32_t d = p.from; d <= p.to; ++d)
            for (int32_t i = 0; i < 200; ++i, ++n) {
                const Placement at = PlacementNumber(n);
                ExpectSameAsPlainLoops([&p, d](const PixelRegion& r) { p.pass(r, d); }, at, i % 2 == 0,
                                       std::string(p.name) + " " + std::to_string(d));
            }
}

// The table kernels by themselves on random tables, which the passes'
// tables (mostly rising) are not, every length up to a few blocks.
TEST_F(EffectPassesFast, TableKernelsLookUpEveryEntryAtEveryLength)
{
    if (!Avx512KernelsAvailable())
        GTEST_SKIP() << "this processor has no AVX-512 VBMI; the passes ran their plain loops only";
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t length = 0; length <= 3 * 64 + 7; ++length) {
        uint8_t tables[3][256];
        for (auto& t : tables)
            for (uint8_t& v : t)
                v = static_cast<uint8_t>(byte(random_));
        // Every index once and then random ones; past length, bytes that
        // must stay as they are.
        std::vector<uint8_t> in(length + 64, 0x5A);
        for (size_t i = 0; i < length; ++i)
            in[i] = static_cast<uint8_t>(i < 256 ? i : static_cast<size_t>(byte(random_)));
        std::vector<uint8_t> one = in, three = in;
        MapBytesAvx512(one.data(), length, tables[0]);
        MapBgrAvx512(three.data(), length, tables[0], tables[1], tables[2]);
        for (size_t i = 0; i < in.size(); ++i) {
            const bool mapped = i < length;
            ASSERT_EQ(one[i], mapped ? tables[0][in[i]] : in[i]) << "one table, byte " << i << " of " << length;
            ASSERT_EQ(three[i], mapped ? tables[i % 3][in[i]] : in[i])
                << "three tables, byte " << i << " of " << length;
        }
    }
}

}  // namespace
}  // namespace orvanta
