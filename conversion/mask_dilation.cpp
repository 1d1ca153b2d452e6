/*
 * Grows a byte mask by a disk without visiting every disk pixel for every mask pixel. The disk is
 * treated as horizontal runs, one per vertical offset. DilatedMask widens all mask rows once per
 * distinct run length through WindowMax, then merges the widened rows into the output at the
 * offsets whose run has that length.
 */
#include "conversion/mask_dilation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace orvanta {

namespace {

// out[x] = the largest of row[x - k .. x + k] (0 beyond the row), in
// constant time per pixel: prefix and suffix maxima over blocks of the
// window's length (van Herk, Gil and Werman).
void WindowMax(const uint8_t* row, int32_t width, int32_t k, uint8_t* out, std::vector<uint8_t>& prefix,
               std::vector<uint8_t>& suffix)
{
    const auto window = static_cast<size_t>(2 * k + 1);
    // k zeros on either side of the row let windows at its edges need no special case.
    const size_t padded = static_cast<size_t>(width) + 2 * static_cast<size_t>(k);
    prefix.assign(padded, 0);
    suffix.assign(padded, 0);
    const auto value = [&](size_t p) {
        return p >= static_cast<size_t>(k) && p < static_cast<size_t>(k) + static_cast<size_t>(width) ? row[p - static_cast<size_t>(k)]
                                                                                                      : uint8_t{0};
    };
    for (size_t p = 0; p < padded; ++p)
        prefix[p] = p % window == 0 ? value(p) : std::max(prefix[p - 1], value(p));
    for (size_t p = padded; p-- > 0;)
        suffix[p] = p + 1 == padded || (p + 1) % window == 0 ? value(p) : std::max(suffix[p + 1], value(p));
    // In padded positions the window of x is x .. x + window - 1, which touches at most two
    // blocks: suffix covers the first, prefix the second. With k = 1 and x = 1, suffix[1] covers
    // 1..2 and prefix[3] covers 3.
    for (size_t x = 0; x < static_cast<size_t>(width); ++x)
        out[x] = std::max(suffix[x], prefix[x + window - 1]);
}

}  // namespace

std::vector<uint8_t> DilatedMask(const std::vector<uint8_t>& mask, int32_t width, int32_t height, double radius)
{
    const size_t w = static_cast<size_t>(std::max(width, 0));
    const size_t h = static_cast<size_t>(std::max(height, 0));
    std::vector<uint8_t> out(w * h, 0);
    if (out.empty() || mask.size() < out.size())
        return out;
    const int32_t reach = static_cast<int32_t>(std::floor(std::max(radius, 0.0)));
    // The disk as rows: at dy from the centre it reaches halfWidth[|dy|].
    std::vector<int32_t> halfWidth(static_cast<size_t>(reach) + 1);
    // Radius 2.5 gives reach 2 and half widths 2, 2, 1. The 1e-9 keeps a root rounded just below a
    // whole number from losing a pixel.
    for (int32_t dy = 0; dy <= reach; ++dy)
        halfWidth[static_cast<size_t>(dy)] =
            static_cast<int32_t>(std::floor(std::sqrt(std::max(radius * radius - double(dy) * dy, 0.0)) + 1e-9));

    std::vector<uint8_t> grown(w * h), prefix, suffix;
    for (int32_t k = 0; k <= reach; ++k) {
        // For radius 2.5 no run has half width 0, so that pass is skipped.
        if (std::find(halfWidth.begin(), halfWidth.end(), k) == halfWidth.end())
            continue;
        for (size_t y = 0; y < h; ++y)
            WindowMax(mask.data() + y * w, width, k, grown.data() + y * w, prefix, suffix);
        for (int32_t dy = -reach; dy <= reach; ++dy) {
            if (halfWidth[static_cast<size_t>(std::abs(dy))] != k)
                continue;
            for (size_t y = 0; y < h; ++y) {
                // Signed, because rows near the top look above row 0.
                const int64_t from = static_cast<int64_t>(y) + dy;
                if (from < 0 || from >= static_cast<int64_t>(h))
                    continue;
                const uint8_t* src = grown.data() + static_cast<size_t>(from) * w;
                uint8_t* dst = out.data() + y * w;
                for (size_t x = 0; x < w; ++x)
                    dst[x] = std::max(dst[x], src[x]);
            }
        }
    }
    return out;
}

}  // namespace orvanta
