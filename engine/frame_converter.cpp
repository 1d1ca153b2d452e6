/*
 * Converts pictures between FFmpeg frames and Bitmaps with swscale. Each direction checks its
 * input, describes the job in a Setup and passes it to prepare, which reuses that direction's
 * scaler or rebuilds it. With a thread count of 1 the planes go straight to sws_scale; otherwise a
 * LentFrame wraps the Bitmap for sws_scale_frame. The scalers and settings are shared by
 * successive calls without a lock, so one converter serves one thread at a time.
 */
#include "engine/frame_converter.h"

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace orvanta {

namespace {

AVPixelFormat BitmapFormat(int bitsPerPixel)
{
    // Any depth other than 32 is taken as 24-bit BGR.
    return bitsPerPixel == 32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
}

bool IsConvertible(int width, int height, AVPixelFormat format)
{
    // An unknown format has no descriptor, and a hardware frame holds a surface handle instead of
    // pixels swscale could read; both are turned down before swscale is asked.
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    return width > 0 && height > 0 && desc && !(desc->flags & AV_PIX_FMT_FLAG_HWACCEL)
        && sws_isSupportedInput(format) > 0;
}

// A scaler with slice threads; swscale takes its thread count only through
// its options, before the context is initialised.
SwsContext* ThreadedContext(int srcW, int srcH, AVPixelFormat srcFormat, int dstW, int dstH, AVPixelFormat dstFormat,
                            int flags, int threads)
{
    SwsContext* context = sws_alloc_context();
    if (!context)
        return nullptr;
    const bool set = av_opt_set_int(context, "srcw", srcW, 0) >= 0 && av_opt_set_int(context, "srch", srcH, 0) >= 0
        && av_opt_set_int(context, "src_format", srcFormat, 0) >= 0 && av_opt_set_int(context, "dstw", dstW, 0) >= 0
        && av_opt_set_int(context, "dsth", dstH, 0) >= 0 && av_opt_set_int(context, "dst_format", dstFormat, 0) >= 0
        && av_opt_set_int(context, "sws_flags", flags, 0) >= 0 && av_opt_set_int(context, "threads", threads, 0) >= 0;
    // The option chain stops at the first refusal. A half-made context is freed here, so the
    // caller gets either an initialised one or null.
    if (!set || sws_init_context(context, nullptr, nullptr) < 0) {
        sws_freeContext(context);
        return nullptr;
    }
    return context;
}

// Passing no callback to av_buffer_create would make it release the memory with FFmpeg's own free,
// although the Bitmap owns it.
void KeepPixels(void*, uint8_t*) {}

// An AVFrame that lends a Bitmap's pixels to swscale's frame interface
// without copying them; the buffer's free does nothing, the Bitmap keeps
// its memory.
struct LentFrame {
    AVFrame* frame = av_frame_alloc();
    // A failed allocation leaves frame null, which callers test before use. The Bitmap must
    // outlive this object and must not be reallocated meanwhile, since only its address is held.
    LentFrame(const Bitmap& bitmap, AVPixelFormat format)
    {
        if (!frame)
            return;
        // The cast is needed because one constructor serves both directions; fromBitmap lends its
        // const Bitmap only as the source, which swscale reads.
        uint8_t* data = const_cast<uint8_t*>(bitmap.pixels.data());
        // swscale's frame interface works with buffer references and allocates a destination that
        // has none, so without this the output would not land in the Bitmap.
        frame->buf[0] = av_buffer_create(data, bitmap.pixels.size(), KeepPixels, nullptr, 0);
        if (!frame->buf[0]) {
            av_frame_free(&frame);
            return;
        }
        frame->data[0] = data;
        frame->linesize[0] = bitmap.stride;
        frame->width = bitmap.width;
        frame->height = bitmap.height;
        frame->format = format;
    }
    ~LentFrame() { av_frame_free(&frame); }
    LentFrame(const LentFrame&) = delete;
    LentFrame& operator=(const LentFrame&) = delete;
};

// Gives a frame that shares its buffers fresh ones of its own, with its
// properties but not its pixels: every byte is about to be painted over,
// and copying a 1080p picture first would cost as much as a conversion.
bool TakeOwnBuffers(AVFrame* frame)
{
    AVFrame* fresh = av_frame_alloc();
    if (!fresh)
        return false;
    // av_frame_get_buffer works out its sizes from these three fields, so they come first.
    fresh->format = frame->format;
    fresh->width = frame->width;
    fresh->height = frame->height;
    if (av_frame_get_buffer(fresh, 0) < 0 || av_frame_copy_props(fresh, frame) < 0) {
        av_frame_free(&fresh);
        return false;
    }
    // The old buffers are let go only once the new ones are ready, so a failure above leaves frame
    // as it was. The caller's AVFrame pointer stays the same throughout.
    av_frame_unref(frame);
    av_frame_move_ref(frame, fresh);
    av_frame_free(&fresh);
    return true;
}

}  // namespace

AVPixelFormat PlainPixelFormat(AVPixelFormat format, bool& fullRange)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: fullRange = true; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: fullRange = true; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: fullRange = true; return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: fullRange = true; return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: fullRange = true; return AV_PIX_FMT_YUV411P;
    // fullRange is not cleared here, so a value the caller took from color_range survives for
    // ordinary formats.
    default: return format;
    }
}

FrameConverter::~FrameConverter()
{
    sws_freeContext(toBitmap_.context);
    sws_freeContext(fromBitmap_.context);
}

SwsContext* FrameConverter::prepare(Scaler& scaler, const Setup& setup, bool yuvIsSource)
{
    // The context is tested as well as the setup: after a failed build the setup is stored but the
    // context is null, so the next call tries again.
    if (scaler.context && scaler.setup == setup)
        return scaler.context;
    sws_freeContext(scaler.context);
    // Equal sizes need no interpolation, so point sampling will do; 1920x1080 to 1280x720 gets
    // bicubic. toBitmap keeps the frame's size and so uses point sampling.
    const bool scaling = setup.srcWidth != setup.dstWidth || setup.srcHeight != setup.dstHeight;
    const int flags = (scaling ? SWS_BICUBIC : SWS_POINT) | (setup.accurate ? SWS_ACCURATE_RND : 0);
    if (setup.threads == 1)
        scaler.context = sws_getContext(setup.srcWidth, setup.srcHeight, AVPixelFormat(setup.srcFormat),
                                        setup.dstWidth, setup.dstHeight, AVPixelFormat(setup.dstFormat), flags,
                                        nullptr, nullptr, nullptr);
    else
        scaler.context = ThreadedContext(setup.srcWidth, setup.srcHeight, AVPixelFormat(setup.srcFormat),
                                         setup.dstWidth, setup.dstHeight, AVPixelFormat(setup.dstFormat), flags,
                                         setup.threads);
    scaler.setup = setup;
    if (!scaler.context)
        return nullptr;
    // Tell swscale which YUV matrix and range the YUV side uses; the BGR
    // side is always full range. Without this BT.709 and full-range
    // pictures come out with shifted colours.
    const int* yuvTable = sws_getCoefficients(setup.yuvSpace);
    const int* rgbTable = sws_getCoefficients(SWS_CS_DEFAULT);
    // The source's table and range come before the destination's, so the two swap with the
    // direction. The last three values are neutral: brightness 0, contrast and saturation 1.0 in
    // 16.16 fixed point (65536).
    if (yuvIsSource)
        sws_setColorspaceDetails(scaler.context, yuvTable, setup.yuvFullRange, rgbTable, 1, 0, 1 << 16, 1 << 16);
    else
        sws_setColorspaceDetails(scaler.context, rgbTable, 1, yuvTable, setup.yuvFullRange, 0, 1 << 16, 1 << 16);
    return scaler.context;
}

bool FrameConverter::toBitmap(const AVFrame* frame, Bitmap& out, int bitsPerPixel)
{
    if (!frame || !frame->data[0])
        return false;
    bool fullRange = frame->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat source = PlainPixelFormat(AVPixelFormat(frame->format), fullRange);
    if (!IsConvertible(frame->width, frame->height, source))
        return false;

    const int bpp = bitsPerPixel == 32 ? 32 : 24;
    // A Bitmap that already fits keeps its memory, so a stream of equal frames allocates once.
    if (out.width != frame->width || out.height != frame->height || out.bitsPerPixel != bpp)
        out.allocate(frame->width, frame->height, bpp);

    const Setup setup{frame->width, frame->height, source, frame->width, frame->height, BitmapFormat(bpp),
                      frame->colorspace, fullRange ? 1 : 0, threads_, accurate_};
    SwsContext* context = prepare(toBitmap_, setup, true);
    if (!context)
        return false;
    if (threads_ != 1) {
        LentFrame dst(out, BitmapFormat(bpp));
        return dst.frame && sws_scale_frame(context, dst.frame, frame) >= 0;
    }
    uint8_t* dstData[4] = {out.pixels.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {out.stride, 0, 0, 0};
    // sws_scale returns the number of lines written, so anything short of the full height counts
    // as failure.
    return sws_scale(context, frame->data, frame->linesize, 0, frame->height, dstData, dstStride) == frame->height;
}

bool FrameConverter::fromBitmap(const Bitmap& in, AVFrame* dst)
{
    // Every row must really be there before swscale reads it: a stride of 5760 and 1080 rows need
    // 6220800 bytes. The product is formed in size_t so that it does not overflow int.
    if (!dst || in.empty() || in.pixels.size() < size_t(in.stride) * size_t(in.height))
        return false;
    bool fullRange = dst->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat target = PlainPixelFormat(AVPixelFormat(dst->format), fullRange);
    if (dst->width <= 0 || dst->height <= 0 || sws_isSupportedOutput(target) <= 0)
        return false;
    // Done after the cheap checks, so a refused dst keeps its buffers, and before dst->data is
    // handed to swscale. The colour properties read for the setup below survive the exchange.
    if (!av_frame_is_writable(dst) && !TakeOwnBuffers(dst))
        return false;

    const Setup setup{in.width, in.height, BitmapFormat(in.bitsPerPixel), dst->width, dst->height, target,
                      dst->colorspace, fullRange ? 1 : 0, threads_, true};
    SwsContext* context = prepare(fromBitmap_, setup, false);
    if (!context)
        return false;
    if (threads_ != 1) {
        LentFrame src(in, BitmapFormat(in.bitsPerPixel));
        return src.frame && sws_scale_frame(context, dst, src.frame) >= 0;
    }
    const uint8_t* srcData[4] = {in.pixels.data(), nullptr, nullptr, nullptr};
    const int srcStride[4] = {in.stride, 0, 0, 0};
    // The count is of output lines, so it is compared with dst's height, which differs from the
    // Bitmap's when scaling.
    return sws_scale(context, srcData, srcStride, 0, in.height, dst->data, dst->linesize) == dst->height;
}

}  // namespace orvanta
