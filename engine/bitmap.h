#pragma once
// A plain picture in memory: rows of BGR (24-bit) or BGRA (32-bit) pixels,
// top row first. Shared by the engine hooks, thumbnails, effects and subtitles.
//
// Rows are padded: swscale's vector paths write and read whole blocks past
// a row's last pixel (up to a few dozen bytes), so each row holds at least
// kRowSlack spare bytes and the stride is a multiple of kRowAlign, and the buffer
// ends kTailSlack bytes after the last row. A row's pixels are rowBytes()
// long; stride is the distance between rows and may be larger.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvanta {

struct Bitmap {
    static constexpr int32_t kRowAlign = 64;
    static constexpr int32_t kRowSlack = 64;
    static constexpr size_t kTailSlack = 64;

    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 24;  // 24 = BGR, 32 = BGRA
    int32_t stride = 0;         // bytes from one row to the next
    std::vector<uint8_t> pixels;

    Bitmap() = default;
    Bitmap(int32_t w, int32_t h, int32_t bpp = 24) { allocate(w, h, bpp); }

    // Resizes to w x h at bpp bits per pixel, every byte zero (black).
    void allocate(int32_t w, int32_t h, int32_t bpp = 24)
    {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        bitsPerPixel = bpp == 32 ? 32 : 24;
        stride = width == 0 ? 0 : (rowBytes() + kRowSlack + kRowAlign - 1) / kRowAlign * kRowAlign;
        const size_t rows = static_cast<size_t>(stride) * static_cast<size_t>(height);
        pixels.assign(rows == 0 ? 0 : rows + kTailSlack, 0);
    }

    bool empty() const { return width == 0 || height == 0; }
    int32_t bytesPerPixel() const { return bitsPerPixel / 8; }
    // The bytes of one row that hold pixels.
    int32_t rowBytes() const { return width * bytesPerPixel(); }
    uint8_t* row(int32_t y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(stride); }
    const uint8_t* row(int32_t y) const
    {
        return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
    }
};

}  // namespace orvanta
