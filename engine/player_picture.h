#pragma once
// PlayerPicture: turns decoded pictures into the 32-bit BGRA bitmaps the
// player shows, fitted into the drawing area with the picture's display
// aspect, through one cached swscale context. YUV pictures are read with
// their own colour matrix and range (HD pictures without a tag as BT.709).
// Used by the player's picture thread only.

#include <memory>

#include "engine/bitmap.h"

extern "C" {
#include <libavutil/frame.h>
}

struct SwsContext;

namespace orvanta {

// The largest size with the aspect width:height (times sampleAspect) that
// fits into areaWidth x areaHeight; at least 1 x 1.
void FitPictureSize(int width, int height, double sampleAspect, int areaWidth, int areaHeight, int& outWidth,
                    int& outHeight);

class PlayerPicture {
public:
    PlayerPicture() = default;
    ~PlayerPicture();
    PlayerPicture(const PlayerPicture&) = delete;
    PlayerPicture& operator=(const PlayerPicture&) = delete;

    // frame fitted into areaWidth x areaHeight; null when it does not convert.
    std::shared_ptr<const Bitmap> fit(const AVFrame* frame, int areaWidth, int areaHeight);
    // The same for a bitmap of the video's size (after the video hook drew
    // into it); sampleAspect is the video's.
    std::shared_ptr<const Bitmap> fit(const Bitmap& picture, double sampleAspect, int areaWidth, int areaHeight);

private:
    struct Setup {
        int srcWidth = 0, srcHeight = 0, srcFormat = -1, dstWidth = 0, dstHeight = 0;
        int space = 0, fullRange = 0;
        bool operator==(const Setup&) const = default;
    };
    std::shared_ptr<Bitmap> target(int width, int height);
    std::shared_ptr<const Bitmap> convert(const Setup& setup, const uint8_t* const data[], const int stride[]);

    SwsContext* context_ = nullptr;
    Setup setup_;
    // Bitmaps handed out; one the target no longer holds is written again.
    std::shared_ptr<Bitmap> pool_[3];
};

}  // namespace orvanta
