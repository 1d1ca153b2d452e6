/*
 * Scales a decoded frame or a bitmap to the drawing area. Both fit overloads describe their source
 * in a Setup, let FitPictureSize fill in the target size, and pass it to convert. convert keeps
 * one swscale context as long as the Setup stays equal, and writes into a bitmap from a small pool
 * that is reused once its receiver lets go. Context and pool have no lock, so one thread at a time
 * may use an object.
 */
#include "engine/player_picture.h"

#include "engine/frame_converter.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace orvanta {

namespace {

// An untagged picture is read as a player would guess: HD sizes BT.709,
// smaller ones BT.601.
int MatrixOf(const AVFrame* frame)
{
    // A tag not listed here is treated like a missing one and goes by height: 720 lines give
    // BT.709, 576 lines BT.601.
    switch (frame->colorspace) {
    case AVCOL_SPC_BT709: return SWS_CS_ITU709;
    case AVCOL_SPC_FCC: return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M: return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return SWS_CS_BT2020;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: return SWS_CS_ITU601;
    default: return frame->height >= 720 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    }
}

}  // namespace

void FitPictureSize(int width, int height, double sampleAspect, int areaWidth, int areaHeight, int& outWidth,
                    int& outHeight)
{
    const double shownWidth = width * (sampleAspect > 0 ? sampleAspect : 1.0);
    // Must come before the scale: a zero size would divide by zero, and std::clamp needs an upper
    // bound of at least 1.
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) {
        outWidth = outHeight = 1;
        return;
    }
    // The tighter side decides. 720x576 with sample aspect 16:15 is shown 768 wide; in 640x360 the
    // ratios are 0.833 and 0.625, so the result is 480x360.
    const double scale = std::min(areaWidth / shownWidth, double(areaHeight) / height);
    outWidth = std::clamp(int(std::lround(shownWidth * scale)), 1, areaWidth);
    outHeight = std::clamp(int(std::lround(height * scale)), 1, areaHeight);
}

PlayerPicture::~PlayerPicture()
{
    sws_freeContext(context_);
}

std::shared_ptr<Bitmap> PlayerPicture::target(int width, int height)
{
    for (auto& slot : pool_) {
        // A use count of 1 means only the pool still holds the bitmap, so nobody sees it being
        // overwritten. A free slot of another size is replaced.
        if (!slot || slot.use_count() == 1) {
            if (!slot || slot->width != width || slot->height != height || slot->bitsPerPixel != 32)
                slot = std::make_shared<Bitmap>(width, height, 32);
            return slot;
        }
    }
    return std::make_shared<Bitmap>(width, height, 32);  // every slot still shown: a fresh one
}

std::shared_ptr<const Bitmap> PlayerPicture::convert(const Setup& setup, const uint8_t* const data[],
                                                     const int stride[])
{
    // A failed sws_getContext leaves context_ null, so the next call tries again even with an
    // equal Setup.
    if (!context_ || !(setup == setup_)) {
        sws_freeContext(context_);
        context_ = sws_getContext(setup.srcWidth, setup.srcHeight, AVPixelFormat(setup.srcFormat), setup.dstWidth,
                                  setup.dstHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        setup_ = setup;
        if (!context_)
            return nullptr;
        const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(setup.srcFormat));
        // Only sources that are not RGB need a matrix and range for reading. The output is full
        // range (1); brightness 0 and contrast and saturation 1 << 16, which is 1.0 in 16.16 fixed
        // point, leave the picture unadjusted.
        if (desc && !(desc->flags & AV_PIX_FMT_FLAG_RGB))
            sws_setColorspaceDetails(context_, sws_getCoefficients(setup.space), setup.fullRange,
                                     sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    }
    std::shared_ptr<Bitmap> out = target(setup.dstWidth, setup.dstHeight);
    uint8_t* dstData[4] = {out->pixels.data(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {out->stride, 0, 0, 0};
    // sws_scale returns the number of lines written, so an error or a short picture fails here.
    if (sws_scale(context_, data, stride, 0, setup.srcHeight, dstData, dstStride) != setup.dstHeight)
        return nullptr;
    return out;
}

std::shared_ptr<const Bitmap> PlayerPicture::fit(const AVFrame* frame, int areaWidth, int areaHeight)
{
    if (!frame || !frame->data[0] || frame->width <= 0 || frame->height <= 0)
        return nullptr;
    bool fullRange = frame->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat format = PlainPixelFormat(AVPixelFormat(frame->format), fullRange);
    if (sws_isSupportedInput(format) <= 0)
        return nullptr;
    // The two zeros are the target size, filled in by FitPictureSize below; convert must not run
    // before that.
    Setup setup{frame->width, frame->height, format, 0, 0, MatrixOf(frame), fullRange ? 1 : 0};
    // A numerator of 0 means the aspect is unknown; the pixels are then taken as square.
    const double aspect = frame->sample_aspect_ratio.num > 0 ? av_q2d(frame->sample_aspect_ratio) : 1.0;
    FitPictureSize(frame->width, frame->height, aspect, areaWidth, areaHeight, setup.dstWidth, setup.dstHeight);
    return convert(setup, frame->data, frame->linesize);
}

std::shared_ptr<const Bitmap> PlayerPicture::fit(const Bitmap& picture, double sampleAspect, int areaWidth,
                                                 int areaHeight)
{
    if (picture.empty())
        return nullptr;
    Setup setup{picture.width, picture.height, picture.bitsPerPixel == 32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24,
                0, 0, SWS_CS_DEFAULT, 1};
    FitPictureSize(picture.width, picture.height, sampleAspect, areaWidth, areaHeight, setup.dstWidth,
                   setup.dstHeight);
    const uint8_t* data[4] = {picture.pixels.data(), nullptr, nullptr, nullptr};
    const int stride[4] = {picture.stride, 0, 0, 0};
    return convert(setup, data, stride);
}

}  // namespace orvanta
