#pragma once
// FrameConverter: copies pictures between FFmpeg frames and our BGR/BGRA
// Bitmaps through swscale, keeping one scaler per direction so a stream of
// equal-sized frames sets it up only once.

#include <cstddef>  // bitmap.h uses size_t

#include "engine/bitmap.h"

extern "C" {
#include <libavutil/frame.h>
}

struct SwsContext;

namespace orvanta {

// The "J" formats are full-range YUV under an old name; swscale wants the
// plain format plus a range flag (and warns about the old names). Sets
// fullRange for them; other formats come back unchanged.
AVPixelFormat PlainPixelFormat(AVPixelFormat format, bool& fullRange);

class FrameConverter {
public:
    FrameConverter() = default;
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // Converts frame (any video pixel format) into out at the frame's own
    // size; bitsPerPixel 24 gives BGR, 32 gives BGRA. out is reallocated when
    // its size or depth differ. False when the frame cannot be converted.
    bool toBitmap(const AVFrame* frame, Bitmap& out, int bitsPerPixel);

    // Converts in into dst, which is already allocated with its format,
    // width and height; the picture is scaled when the sizes differ. A dst
    // that shares its buffers gets its own first (without a copy of the
    // pixels it is about to lose), so a shared decoder frame is never
    // painted over.
    bool fromBitmap(const Bitmap& in, AVFrame* dst);

    // Slice threads for both directions: 1 (the default) converts on the
    // calling thread, 0 lets swscale take one per core, more uses that many.
    // The conversions around the engine's video hooks use the task's thread
    // count, so a 1080p picture is not held up on one core while the
    // encoder's threads wait for it.
    void setThreads(int threads) { threads_ = threads < 0 ? 1 : threads; }

    // Accurate rounding for toBitmap (the default) makes every byte the
    // nearest value; without it swscale's faster YUV to BGR paths are up to
    // 2 off in some bytes, which no eye sees, at a third of the cost. The
    // engine's video hooks read their pictures without it. fromBitmap always
    // rounds accurately: its faster paths sample the colour of busy pictures
    // differently, by far more than 2.
    void setAccurateToBitmap(bool accurate) { accurate_ = accurate; }

private:
    // The parameters a scaler was made for; a change rebuilds it.
    struct Setup {
        int srcWidth = 0, srcHeight = 0, srcFormat = -1;
        int dstWidth = 0, dstHeight = 0, dstFormat = -1;
        int yuvSpace = 0;      // AVColorSpace of the YUV side
        int yuvFullRange = 0;  // 1 when the YUV side uses the full 0..255 range
        int threads = 1;
        bool accurate = true;
        bool operator==(const Setup&) const = default;
    };
    struct Scaler {
        SwsContext* context = nullptr;
        Setup setup;
    };

    static SwsContext* prepare(Scaler& scaler, const Setup& setup, bool yuvIsSource);

    int threads_ = 1;
    bool accurate_ = true;
    Scaler toBitmap_;
    Scaler fromBitmap_;
};

}  // namespace orvanta
