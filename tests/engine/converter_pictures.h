#pragma once
// Pictures for the FrameConverter tests: frames that free themselves, and a
// bitmap of two colours far from grey and from each other (orange on the
// left half, teal on the right).

#include <cstdint>
#include <memory>

#include "engine/bitmap.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace orvanta::test {

struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// A frame of its own buffers; null when they could not be had.
inline FramePtr MakeFrame(AVPixelFormat format, int width, int height, AVColorRange range, AVColorSpace space)
{
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    frame->color_range = range;
    frame->colorspace = space;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    return frame;
}

inline Bitmap TwoColours(int width, int height, int bits)
{
    Bitmap bitmap(width, height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = bitmap.row(y) + x * bitmap.bytesPerPixel();
            const bool left = x < width / 2;
            p[0] = left ? 30 : 200;   // B
            p[1] = left ? 140 : 160;  // G
            p[2] = left ? 240 : 20;   // R
            if (bits == 32)
                p[3] = 255;
        }
    return bitmap;
}

}  // namespace orvanta::test
