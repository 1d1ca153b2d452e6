#pragma once
// A plain picture in memory: rows of BGR (24-bit) or BGRA (32-bit) pixels,
// top row first. Shared by the engine hooks, thumbnails, effects and subtitles.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvanta {

struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 24;  // 24 = BGR, 32 = BGRA
    int32_t stride = 0;         // bytes per row
    std::vector<uint8_t> pixels;

    Bitmap() = default;
    Bitmap(int32_t w, int32_t h, int32_t bpp = 24) { allocate(w, h, bpp); }

    // Resizes to w x h at bpp bits per pixel, every byte zero (black).
    void allocate(int32_t w, int32_t h, int32_t bpp = 24)
    {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        bitsPerPixel = bpp == 32 ? 32 : 24;
        stride = width * (bitsPerPixel / 8);
        pixels.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
    }

    bool empty() const { return width == 0 || height == 0; }
    int32_t bytesPerPixel() const { return bitsPerPixel / 8; }
    uint8_t* row(int32_t y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(stride); }
    const uint8_t* row(int32_t y) const
    {
        return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
    }
};

}  // namespace orvanta
