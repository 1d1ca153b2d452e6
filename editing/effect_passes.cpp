#include "editing/effect_passes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "editing/avx512_kernels.h"
#include "editing/blur_sharpen_simd.h"
#include "editing/byte_tables_simd.h"
#include "editing/saturation_simd.h"

namespace orvanta {

namespace {

using ChannelTable = std::array<uint8_t, 256>;

// Division rounding toward minus infinity, for a positive divisor.
constexpr int32_t FloorDiv(int32_t a, int32_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

constexpr uint8_t Clamp8(int32_t v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

ChannelTable ContrastTable(int32_t contrast)
{
    ChannelTable t{};
    for (int32_t v = 0; v < 256; ++v) {
        const int32_t d = std::abs(128 - v) * contrast / 256;  // toward zero
        t[static_cast<size_t>(v)] = Clamp8(v <= 126 ? v - d : v + d);
    }
    return t;
}

// Calls run(first pixel, pixel count) for the region's rows, or once when
// they follow one another without a gap.
template <typename Run>
void ForEachRun(const PixelRegion& r, Run&& run)
{
    if (r.stride == r.width * 3) {
        run(r.base, static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
        return;
    }
    for (int32_t y = 0; y < r.height; ++y)
        run(r.row(y), static_cast<size_t>(r.width));
}

// Runs one table per channel over every pixel.
void ApplyTables(const PixelRegion& r, const ChannelTable& b, const ChannelTable& g, const ChannelTable& red)
{
    if (Avx512KernelsOn()) {
        const bool oneTable = b == g && g == red;
        ForEachRun(r, [&](uint8_t* p, size_t pixels) {
            if (oneTable)
                MapBytesAvx512(p, pixels * 3, b.data());
            else
                MapBgrAvx512(p, pixels * 3, b.data(), g.data(), red.data());
        });
        return;
    }
    for (int32_t y = 0; y < r.height; ++y) {
        uint8_t* p = r.row(y);
        for (int32_t x = 0; x < r.width; ++x, p += 3) {
            p[0] = b[p[0]];
            p[1] = g[p[1]];
            p[2] = red[p[2]];
        }
    }
}

void ApplyTable(const PixelRegion& r, const ChannelTable& t)
{
    ApplyTables(r, t, t, t);
}

// The row pointers of a region's rows y - d and y + d, clamped into it.
struct RowPair {
    const uint8_t* up;
    const uint8_t* down;
};

RowPair RowsAround(const PixelRegion& r, int32_t y, int32_t d)
{
    return {r.row(std::max(0, y - d)), r.row(std::min(r.height - 1, y + d))};
}

// The byte offset of column x + dx, clamped into the region.
int32_t Column(const PixelRegion& r, int32_t x, int32_t dx)
{
    return std::clamp(x + dx, 0, r.width - 1) * 3;
}

}  // namespace

void ApplyLightness(const PixelRegion& r, int32_t lightness)
{
    const ChannelTable contrast = ContrastTable(150);
    ChannelTable t{};
    for (int32_t v = 0; v < 256; ++v) {
        const int32_t lit = lightness < 0 ? v - v * std::abs(lightness) / 256 : v + lightness * (255 - v) / 256;
        t[static_cast<size_t>(v)] = contrast[Clamp8(lit)];
    }
    ApplyTable(r, t);
}

void ApplyContrast(const PixelRegion& r, int32_t contrast)
{
    ApplyTable(r, ContrastTable(contrast));
}

void ApplySaturation(const PixelRegion& r, int32_t amount)
{
    if (Avx512KernelsOn() && amount >= kSaturationAvx512MinAmount && amount <= kSaturationAvx512MaxAmount) {
        ForEachRun(r, [amount](uint8_t* p, size_t pixels) { SaturateAvx512(p, pixels, amount); });
        return;
    }
    if (amount == 0) {
        // Grey: every channel the mean, g - 0 + 0.
        for (int32_t y = 0; y < r.height; ++y) {
            uint8_t* p = r.row(y);
            for (int32_t x = 0; x < r.width; ++x, p += 3)
                p[0] = p[1] = p[2] = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
        }
        return;
    }
    // One row of results per grey value g = (B + G + R) / 3, indexed by the
    // channel's value v: g - floor(a g / 256) + floor(a v / 256), clamped.
    // The whole formula is one look-up per channel; the 64 KiB of the table
    // cost less to fill than a 1080p frame's per-pixel sums and clamps.
    std::vector<uint8_t> table(256 * 256);
    for (int32_t g = 0; g < 256; ++g) {
        const int32_t greyPart = g - FloorDiv(amount * g, 256);
        uint8_t* row = table.data() + static_cast<size_t>(g) * 256;
        for (int32_t v = 0; v < 256; ++v)
            row[v] = Clamp8(greyPart + FloorDiv(amount * v, 256));
    }
    for (int32_t y = 0; y < r.height; ++y) {
        uint8_t* p = r.row(y);
        for (int32_t x = 0; x < r.width; ++x, p += 3) {
            // All three read before any is written: a store through a byte
            // pointer may alias them, and reading after it serialises the pixel.
            const uint32_t b = p[0], g = p[1], red = p[2];
            const uint8_t* results = table.data() + static_cast<size_t>((b + g + red) / 3) * 256;
            p[0] = results[b];
            p[1] = results[g];
            p[2] = results[red];
        }
    }
}

void ApplyPencil(const PixelRegion& r, std::vector<uint8_t>& grey)
{
    const size_t w = static_cast<size_t>(r.width);
    grey.resize(w * static_cast<size_t>(r.height));
    for (int32_t y = 0; y < r.height; ++y) {
        const uint8_t* p = r.row(y);
        for (size_t x = 0; x < w; ++x, p += 3)
            grey[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(p[0] / 3 + p[1] / 3 + p[2] / 3);
    }
    const size_t count = grey.size();
    for (size_t i = 0; i < count; ++i) {
        const int32_t g = grey[i];
        const size_t below = i + w < count ? i + w : i;
        const int32_t d1 = std::abs(g - grey[i == 0 ? 0 : i - 1]);
        const int32_t d2 = std::abs(g - grey[below]);
        uint8_t v = 180;
        if (d1 > 60 || d2 > 60)
            v = 0;
        else if (d1 > 35 || d2 > 35)
            v = 60;
        else if (d1 > 15 || d2 > 15)
            v = 120;
        else if (d1 <= 5 && d2 < 6)
            v = 255;
        uint8_t* p = r.row(static_cast<int32_t>(i / w)) + (i % w) * 3;
        p[0] = p[1] = p[2] = v;
    }
}

void ApplyMosaic(const PixelRegion& r, int32_t size)
{
    if (size <= 0)
        return;
    const int32_t half = (size + 1) / 2;
    // A partial block at the right or bottom keeps the last column or row.
    auto extent = [size](int32_t start, int32_t total) { return total - start >= size ? size : total - start - 1; };
    for (int32_t by = 0; by < r.height; by += size) {
        const int32_t bh = extent(by, r.height);
        for (int32_t bx = 0; bx < r.width; bx += size) {
            const int32_t bw = extent(bx, r.width);
            const uint8_t* sample = r.clampedAt(bx + half, by + half);
            const uint8_t c[3] = {sample[0], sample[1], sample[2]};
            for (int32_t y = by; y < by + bh; ++y) {
                uint8_t* p = r.row(y) + bx * 3;
                for (int32_t x = 0; x < bw; ++x, p += 3) {
                    p[0] = c[0];
                    p[1] = c[1];
                    p[2] = c[2];
                }
            }
        }
    }
}

namespace {

// The columns of a row whose neighbours at distance d lie inside the
// region: [begin, end). The others clamp their neighbours' columns.
struct Interior {
    int32_t begin;
    int32_t end;
};

Interior InteriorColumns(const PixelRegion& r, int32_t d)
{
    const int32_t begin = std::min(d, r.width);
    return {begin, std::max(begin, r.width - d)};
}

// One blur pixel: per channel the sum of the four diagonal neighbours at
// byte offsets left and right of the rows up and down, shifted right by 2.
inline void BlurPixel(uint8_t* p, const uint8_t* up, const uint8_t* down, int32_t left, int32_t right)
{
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>((up[left + c] + up[right + c] + down[left + c] + down[right + c]) >> 2);
}

// One sharpen pixel from its eight neighbours at distance d.
inline void SharpenPixel(uint8_t* p, const uint8_t* up, const uint8_t* row, const uint8_t* down, int32_t left,
                         int32_t mid, int32_t right)
{
    for (int c = 0; c < 3; ++c) {
        const int32_t sum = up[left + c] + up[mid + c] + up[right + c] + row[left + c] + row[right + c] +
                            down[left + c] + down[mid + c] + down[right + c];
        p[c] = Clamp8((256 * p[c] - 16 * sum) / 128);
    }
}

}  // namespace

// Both passes work in place, row by row and left to right, so every pixel
// sees its earlier neighbours' new values. The interior columns skip the
// clamping of the neighbours' columns; the order of reads and writes is
// the same as a clamped pass over every column.
void ApplyBlur(const PixelRegion& r, int32_t blur)
{
    const bool vector = Avx512KernelsOn();
    for (int32_t k = blur; k >= 1; --k) {
        const Interior inside = InteriorColumns(r, k);
        for (int32_t y = 0; y < r.height; ++y) {
            const RowPair rows = RowsAround(r, y, k);
            uint8_t* line = r.row(y);
            for (int32_t x = 0; x < inside.begin; ++x)
                BlurPixel(line + x * 3, rows.up, rows.down, Column(r, x, -k), Column(r, x, k));
            const int32_t reach = k * 3;
            if (vector && rows.up != line && rows.down != line) {
                // A row that reads only other rows: its pixels do not depend
                // on one another.
                BlurRowAvx512(line, rows.up, rows.down, static_cast<size_t>(inside.begin) * 3,
                              static_cast<size_t>(inside.end) * 3, static_cast<size_t>(reach));
            } else {
                for (int32_t x = inside.begin; x < inside.end; ++x)
                    BlurPixel(line + x * 3, rows.up, rows.down, x * 3 - reach, x * 3 + reach);
            }
            for (int32_t x = inside.end; x < r.width; ++x)
                BlurPixel(line + x * 3, rows.up, rows.down, Column(r, x, -k), Column(r, x, k));
        }
    }
}

namespace {

// One sharpen row with the plain loops.
void PlainSharpenRow(const PixelRegion& r, int32_t y, int32_t d, Interior inside,
                     std::vector<int32_t>& aboveAndBelow)
{
    const int32_t reach = d * 3;
    const RowPair rows = RowsAround(r, y, d);
    uint8_t* line = r.row(y);
    for (int32_t x = 0; x < inside.begin; ++x)
        SharpenPixel(line + x * 3, rows.up, line, rows.down, Column(r, x, -d), x * 3, Column(r, x, d));
    if (rows.up != line && rows.down != line) {
        // Rows above and below are not written while this row is: their
        // sums per byte serve all three of a pixel's columns.
        const size_t bytes = static_cast<size_t>(r.width) * 3;
        aboveAndBelow.resize(bytes);
        for (size_t i = 0; i < bytes; ++i)
            aboveAndBelow[i] = rows.up[i] + rows.down[i];
        const int32_t* v = aboveAndBelow.data();
        for (int32_t x = inside.begin; x < inside.end; ++x) {
            uint8_t* p = line + x * 3;
            const int32_t left = x * 3 - reach;
            const int32_t mid = x * 3;
            const int32_t right = x * 3 + reach;
            for (int c = 0; c < 3; ++c) {
                const int32_t sum = v[left + c] + v[mid + c] + v[right + c] + line[left + c] + line[right + c];
                p[c] = Clamp8((256 * p[c] - 16 * sum) / 128);
            }
        }
    } else {
        for (int32_t x = inside.begin; x < inside.end; ++x)
            SharpenPixel(line + x * 3, rows.up, line, rows.down, x * 3 - reach, x * 3, x * 3 + reach);
    }
    for (int32_t x = inside.end; x < r.width; ++x)
        SharpenPixel(line + x * 3, rows.up, line, rows.down, Column(r, x, -d), x * 3, Column(r, x, d));
}

}  // namespace

void ApplySharpen(const PixelRegion& r, int32_t distance)
{
    const int32_t d = std::abs(distance);
    const Interior inside = InteriorColumns(r, d);
    const bool vector = Avx512KernelsOn() && inside.end > inside.begin;
    std::vector<int32_t> aboveAndBelow;
    for (int32_t y = 0; y < r.height;) {
        // Rows y to y + d - 1 read the rows above them, which are done, and
        // those below, which are not begun, but never one another: the
        // kernel takes up to four at once so that their chains of new bytes
        // overlap, and their edge columns may go before and after it. The
        // first and the last row read themselves.
        const int32_t count = std::min({d, 4, r.height - 1 - y});
        if (!vector || y == 0 || count <= 0) {
            PlainSharpenRow(r, y++, d, inside, aboveAndBelow);
            continue;
        }
        SharpenRow rows[4];
        for (int32_t j = 0; j < count; ++j) {
            const RowPair around = RowsAround(r, y + j, d);
            rows[j] = {r.row(y + j), around.up, around.down};
            for (int32_t x = 0; x < inside.begin; ++x)
                SharpenPixel(rows[j].line + x * 3, around.up, rows[j].line, around.down, Column(r, x, -d), x * 3,
                             Column(r, x, d));
        }
        SharpenRowsAvx512(rows, static_cast<size_t>(count), static_cast<size_t>(inside.begin) * 3,
                          static_cast<size_t>(inside.end) * 3, static_cast<size_t>(d) * 3);
        for (int32_t j = 0; j < count; ++j)
            for (int32_t x = inside.end; x < r.width; ++x)
                SharpenPixel(rows[j].line + x * 3, rows[j].up, rows[j].line, rows[j].down, Column(r, x, -d), x * 3,
                             Column(r, x, d));
        y += count;
    }
}

void ApplyEmboss(const PixelRegion& r)
{
    for (int32_t y = 0; y < r.height; ++y) {
        const uint8_t* below = RowsAround(r, y, 1).down;
        uint8_t* p = r.row(y);
        for (int32_t x = 0; x < r.width; ++x, p += 3) {
            const uint8_t* q = below + Column(r, x, 1);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(((255 - q[c]) + p[c]) / 2);
        }
    }
}

void ApplyNoise(const PixelRegion& r, int32_t range, uint32_t& state)
{
    if (range <= 0)
        return;
    const int32_t low = -(range / 2);
    if (state == 0)
        state = 0x9E3779B9u;  // xorshift never leaves zero
    for (int32_t y = 0; y < r.height; ++y) {
        uint8_t* p = r.row(y);
        for (int32_t x = 0; x < r.width; ++x, p += 3) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int32_t n = low + static_cast<int32_t>(state % static_cast<uint32_t>(range));
            p[0] = Clamp8(p[0] + n);
            p[1] = Clamp8(p[1] + n);
            p[2] = Clamp8(p[2] + n);
        }
    }
}

void ApplyChannelShifts(const PixelRegion& r, int32_t red, int32_t green, int32_t blue)
{
    auto shift = [](int32_t by) {
        ChannelTable t{};
        for (int32_t v = 0; v < 256; ++v)
            t[static_cast<size_t>(v)] = Clamp8(v + by);
        return t;
    };
    ApplyTables(r, shift(blue), shift(green), shift(red));
}

void ApplyMultiplyBlend(const PixelRegion& r, const PixelRegion& overlay)
{
    // m + floor(255 (floor(m r / 255) - m) / 256) for every (m, r).
    static const std::vector<uint8_t> blend = [] {
        std::vector<uint8_t> t(256 * 256);
        for (int32_t m = 0; m < 256; ++m)
            for (int32_t v = 0; v < 256; ++v)
                t[static_cast<size_t>(m * 256 + v)] = Clamp8(m + FloorDiv(255 * (m * v / 255 - m), 256));
        return t;
    }();
    const int32_t w = std::min(r.width, overlay.width);
    const int32_t h = std::min(r.height, overlay.height);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* p = r.row(y);
        const uint8_t* m = overlay.row(y);
        for (int32_t i = 0; i < w * 3; ++i)
            p[i] = blend[static_cast<size_t>(m[i]) * 256 + p[i]];
    }
}

}  // namespace orvanta
