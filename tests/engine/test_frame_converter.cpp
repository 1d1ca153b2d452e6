// FrameConverter: Bitmap -> frame -> Bitmap keeps the colours, for the
// picture formats decoders hand out, and scales when the sizes differ.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_converter.h"
#include "tests/engine/converter_pictures.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace orvanta {
namespace {

using test::FramePtr;
using test::MakeFrame;
using test::TwoColours;

void ExpectColour(const Bitmap& bitmap, int x, int y, int b, int g, int r)
{
    const uint8_t* p = bitmap.row(y) + x * bitmap.bytesPerPixel();
    EXPECT_NEAR(p[0], b, 6) << x << "," << y;
    EXPECT_NEAR(p[1], g, 6) << x << "," << y;
    EXPECT_NEAR(p[2], r, 6) << x << "," << y;
}

TEST(FrameConverter, RoundTripKeepsColours)
{
    const struct {
        const char* name;
        AVPixelFormat format;
        AVColorRange range;
        AVColorSpace space;
    } cases[] = {
        {"yuv420p tv", AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, AVCOL_SPC_UNSPECIFIED},
        {"yuv420p bt709", AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, AVCOL_SPC_BT709},
        {"yuvj420p", AV_PIX_FMT_YUVJ420P, AVCOL_RANGE_UNSPECIFIED, AVCOL_SPC_UNSPECIFIED},
        {"yuv444p pc", AV_PIX_FMT_YUV444P, AVCOL_RANGE_JPEG, AVCOL_SPC_BT470BG},
        {"rgb24", AV_PIX_FMT_RGB24, AVCOL_RANGE_UNSPECIFIED, AVCOL_SPC_UNSPECIFIED},
    };
    // Also reading without accurate rounding (the video hooks' way), whose
    // bytes may be a little off but whose colours must stay.
    for (bool accurate : {true, false}) {
        FrameConverter converter;  // one converter for all: a changed setup must rebuild its scaler
        converter.setAccurateToBitmap(accurate);
        for (const auto& c : cases) {
            for (int bits : {24, 32}) {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(bits) + (accurate ? " accurate" : " fast"));
                FramePtr frame = MakeFrame(c.format, 34, 20, c.range, c.space);
                ASSERT_TRUE(frame);
                ASSERT_TRUE(converter.fromBitmap(TwoColours(34, 20, bits), frame.get()));
                Bitmap back;
                ASSERT_TRUE(converter.toBitmap(frame.get(), back, bits));
                ASSERT_EQ(back.width, 34);
                ASSERT_EQ(back.height, 20);
                ASSERT_EQ(back.bitsPerPixel, bits);
                ExpectColour(back, 4, 10, 30, 140, 240);
                ExpectColour(back, 30, 10, 200, 160, 20);
            }
        }
    }
}

// Bytes of every plane of a frame's picture, row by row.
std::vector<uint8_t> PictureBytes(const AVFrame* frame)
{
    std::vector<uint8_t> bytes;
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    for (int plane = 0; plane < av_pix_fmt_count_planes(AVPixelFormat(frame->format)); ++plane) {
        const int rows = plane == 0 ? frame->height : AV_CEIL_RSHIFT(frame->height, desc->log2_chroma_h);
        const int width = av_image_get_linesize(AVPixelFormat(frame->format), frame->width, plane);
        for (int y = 0; y < rows; ++y) {
            const uint8_t* row = frame->data[plane] + y * frame->linesize[plane];
            bytes.insert(bytes.end(), row, row + width);
        }
    }
    return bytes;
}

// A busy picture, so that every slice of a threaded conversion has its own
// content to get wrong.
Bitmap Gradients(int width, int height)
{
    Bitmap bitmap(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = bitmap.row(y) + x * 3;
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t((x * 7) ^ (y * 13));
        }
    return bitmap;
}

// Slice threads split the work, not the result: with the matrix and range
// of each case (which every slice must be told), both directions give the
// same bytes as the conversion on one thread, with either rounding, also
// when scaling.
TEST(FrameConverter, ThreadsGiveTheSameBytes)
{
    const struct {
        const char* name;
        AVPixelFormat format;
        AVColorRange range;
        AVColorSpace space;
        int width, height;  // of the frame; the bitmap is 96 x 64
    } cases[] = {
        {"yuv420p tv", AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, AVCOL_SPC_UNSPECIFIED, 96, 64},
        {"yuv420p bt709", AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, AVCOL_SPC_BT709, 96, 64},
        {"yuvj420p", AV_PIX_FMT_YUVJ420P, AVCOL_RANGE_UNSPECIFIED, AVCOL_SPC_UNSPECIFIED, 96, 64},
        {"yuv444p pc bt709", AV_PIX_FMT_YUV444P, AVCOL_RANGE_JPEG, AVCOL_SPC_BT709, 96, 64},
        {"yuv420p scaled", AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, AVCOL_SPC_BT709, 160, 90},
    };
    const Bitmap source = Gradients(96, 64);
    for (const auto& c : cases)
        for (bool accurate : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (accurate ? " accurate" : " fast"));
            FrameConverter single;
            FrameConverter threaded;
            single.setAccurateToBitmap(accurate);
            threaded.setAccurateToBitmap(accurate);
            threaded.setThreads(4);
            FramePtr one = MakeFrame(c.format, c.width, c.height, c.range, c.space);
            FramePtr four = MakeFrame(c.format, c.width, c.height, c.range, c.space);
            ASSERT_TRUE(one && four);
            ASSERT_TRUE(single.fromBitmap(source, one.get()));
            ASSERT_TRUE(threaded.fromBitmap(source, four.get()));
            EXPECT_EQ(PictureBytes(one.get()), PictureBytes(four.get()));
            Bitmap backOne, backFour;
            ASSERT_TRUE(single.toBitmap(one.get(), backOne, 24));
            ASSERT_TRUE(threaded.toBitmap(one.get(), backFour, 24));
            EXPECT_EQ(backFour.width, c.width);
            EXPECT_EQ(backOne.pixels, backFour.pixels);
        }
}

TEST(FrameConverter, ScalesIntoTheFrameSize)
{
    FrameConverter converter;
    FramePtr frame = MakeFrame(AV_PIX_FMT_YUV420P, 80, 40, AVCOL_RANGE_MPEG, AVCOL_SPC_UNSPECIFIED);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(converter.fromBitmap(TwoColours(40, 20, 24), frame.get()));
    Bitmap back;
    ASSERT_TRUE(converter.toBitmap(frame.get(), back, 24));
    EXPECT_EQ(back.width, 80);
    EXPECT_EQ(back.height, 40);
    ExpectColour(back, 10, 20, 30, 140, 240);
    ExpectColour(back, 70, 20, 200, 160, 20);
}

// A frame whose buffers another reference shares gets its own: the other
// keeps its picture, the frame gets the new one with its properties.
TEST(FrameConverter, NeverPaintsOverASharedFrame)
{
    FrameConverter converter;
    FramePtr frame = MakeFrame(AV_PIX_FMT_YUV420P, 34, 20, AVCOL_RANGE_MPEG, AVCOL_SPC_BT709);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(converter.fromBitmap(Bitmap(34, 20, 24), frame.get()));  // black
    frame->pts = 1234;
    FramePtr other(av_frame_alloc());
    ASSERT_EQ(av_frame_ref(other.get(), frame.get()), 0);
    const std::vector<uint8_t> black = PictureBytes(other.get());
    ASSERT_TRUE(converter.fromBitmap(TwoColours(34, 20, 24), frame.get()));
    EXPECT_EQ(PictureBytes(other.get()), black);
    EXPECT_NE(frame->data[0], other->data[0]);
    EXPECT_EQ(frame->pts, 1234);
    EXPECT_EQ(frame->colorspace, AVCOL_SPC_BT709);
    Bitmap back;
    ASSERT_TRUE(converter.toBitmap(frame.get(), back, 24));
    ExpectColour(back, 4, 10, 30, 140, 240);
    ExpectColour(back, 30, 10, 200, 160, 20);
}

TEST(FrameConverter, RefusesWhatItCannotConvert)
{
    FrameConverter converter;
    Bitmap out;
    EXPECT_FALSE(converter.toBitmap(nullptr, out, 24));
    FramePtr empty(av_frame_alloc());
    EXPECT_FALSE(converter.toBitmap(empty.get(), out, 24));  // no picture data
    FramePtr frame = MakeFrame(AV_PIX_FMT_YUV420P, 16, 16, AVCOL_RANGE_MPEG, AVCOL_SPC_UNSPECIFIED);
    EXPECT_FALSE(converter.fromBitmap(Bitmap(), frame.get()));  // empty bitmap
    EXPECT_FALSE(converter.fromBitmap(TwoColours(16, 16, 24), nullptr));
}

}  // namespace
}  // namespace orvanta
