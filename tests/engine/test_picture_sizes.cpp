// FrameConverter at every picture size a source can have: swscale's vector
// paths write whole blocks past a row's last pixel, so a Bitmap whose rows
// had no room for them was overrun (widths of 8, 10 or 12 modulo 16 corrupted
// the heap). Each conversion here writes into a Bitmap followed by guard
// bytes that must come back untouched, and the last column must hold the
// right colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_converter.h"
#include "tests/engine/converter_pictures.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace orvanta {
namespace {

using test::FramePtr;
using test::TwoColours;

constexpr uint8_t kGuardByte = 0xA5;
constexpr size_t kGuardBytes = 256;

struct Size {
    int width;
    int height;
};

// Every width from 1 to 64 (heights odd and even, small), then the sizes
// phones, cameras and the web produce, portrait ones among them.
std::vector<Size> Sizes()
{
    std::vector<Size> sizes;
    for (int w = 1; w <= 64; ++w)
        sizes.push_back({w, 1 + w % 7});
    for (Size s : {Size{360, 640}, Size{410, 232}, Size{426, 240}, Size{440, 480}, Size{540, 960}, Size{636, 360},
                   Size{720, 1280}, Size{1080, 1920}, Size{1922, 1082}})
        sizes.push_back(s);
    return sizes;
}

FramePtr Frame(AVPixelFormat format, int width, int height)
{
    return test::MakeFrame(format, width, height, AVCOL_RANGE_MPEG, AVCOL_SPC_UNSPECIFIED);
}

// A Bitmap of the frame's size with guard bytes after its buffer; toBitmap
// keeps a buffer whose picture size already matches.
Bitmap Guarded(int width, int height, int bits)
{
    Bitmap bitmap(width, height, bits);
    bitmap.pixels.resize(bitmap.pixels.size() + kGuardBytes, kGuardByte);
    return bitmap;
}

bool GuardIntact(const Bitmap& bitmap)
{
    for (size_t i = bitmap.pixels.size() - kGuardBytes; i < bitmap.pixels.size(); ++i)
        if (bitmap.pixels[i] != kGuardByte)
            return false;
    return true;
}

TEST(PictureSizes, BitmapRowsLeaveRoomPastTheirPixels)
{
    for (const Size& s : Sizes())
        for (int bits : {24, 32}) {
            const Bitmap bitmap(s.width, s.height, bits);
            EXPECT_EQ(bitmap.rowBytes(), s.width * bits / 8);
            EXPECT_GE(bitmap.stride, bitmap.rowBytes() + Bitmap::kRowSlack) << s.width;
            EXPECT_EQ(bitmap.stride % Bitmap::kRowAlign, 0) << s.width;
            EXPECT_GE(bitmap.pixels.size(), size_t(bitmap.stride) * size_t(s.height) + Bitmap::kTailSlack);
        }
    EXPECT_TRUE(Bitmap(0, 5).pixels.empty());
}

TEST(PictureSizes, EveryWidthConvertsBothWaysWithinItsBuffer)
{
    const AVPixelFormat formats[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUV444P,
                                     AV_PIX_FMT_NV12,    AV_PIX_FMT_YUV420P10LE, AV_PIX_FMT_RGB24};
    for (const Size& s : Sizes())
        for (AVPixelFormat format : formats)
            for (int bits : {24, 32})
                for (int threads : {1, 4}) {
                    // The hooks read without accurate rounding, on slice threads, into 24 bits;
                    // thumbnails and previews with it on one thread. Threaded scalers cost a
                    // thread start each, so they run for the decoders' usual formats only.
                    const bool accurate = threads == 1;
                    const bool usual = format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_NV12
                                       || format == AV_PIX_FMT_YUV420P10LE;
                    if (threads != 1 && (bits != 24 || !usual))
                        continue;
                    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " "
                                 + av_get_pix_fmt_name(format) + " " + std::to_string(bits) + " bits, "
                                 + std::to_string(threads) + " threads");
                    FrameConverter converter;
                    converter.setThreads(threads);
                    converter.setAccurateToBitmap(accurate);
                    FramePtr frame = Frame(format, s.width, s.height);
                    ASSERT_TRUE(frame);
                    ASSERT_TRUE(converter.fromBitmap(TwoColours(s.width, s.height, bits), frame.get()));

                    Bitmap back = Guarded(s.width, s.height, bits);
                    ASSERT_TRUE(converter.toBitmap(frame.get(), back, bits));
                    EXPECT_TRUE(GuardIntact(back)) << "written past the bitmap's buffer";
                    ASSERT_EQ(back.width, s.width);
                    ASSERT_EQ(back.height, s.height);
                    // Below 4 pixels the halves share chroma; an odd last column of
                    // subsampled chroma is mixed with what lies past the row.
                    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
                    if (s.width < 4 || (s.width % 2 == 1 && desc->log2_chroma_w > 0))
                        continue;
                    const uint8_t* last = back.row(s.height - 1) + (s.width - 1) * back.bytesPerPixel();
                    EXPECT_NEAR(last[0], 200, 12);
                    EXPECT_NEAR(last[1], 160, 12);
                    EXPECT_NEAR(last[2], 20, 12);
                }
}

}  // namespace
}  // namespace orvanta
