// Decoding with TFFDecoder: pictures, their times, seeking, bitmaps, and
// files that are not (or no longer) media.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ff_decoder.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::TempDir;

// One second of 1000000 us over 25 pictures gives 40000. The tests use it both as the exact step
// between neighbouring pictures and as the width of the window in which a seek must land.
constexpr int64_t FrameUs = 40000;  // 25 fps fixtures

// The clips are made once for the suite and only read by the tests. Each test builds its own
// decoder, so no position or error carries over, and writes further files into the shared
// directory under names of their own.
class DecoderFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory comes first because both makers below write into it.
        dir_ = std::make_unique<TempDir>();
        mp4_ = test::MakeMp4(*dir_, "clip.mp4", 2.0);
        mkv_ = test::MakeMkvWithTracks(*dir_);
    }
    static void TearDownTestSuite() { dir_.reset(); }
    static std::unique_ptr<TempDir> dir_;
    static std::string mp4_;
    static std::string mkv_;
};
std::unique_ptr<TempDir> DecoderFrames::dir_;
std::string DecoderFrames::mp4_;
std::string DecoderFrames::mkv_;

TEST_F(DecoderFrames, DecodesEveryPictureInOrderToTheEnd)
{
    // The expected count comes from ffprobe, not from the decoder being tested.
    const int64_t expected = test::Ffprobe(mp4_, true).first("video")->frames;
    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(mp4_)) << decoder.LastError();
    EXPECT_EQ(decoder.FrameTime(), -1);
    EXPECT_FALSE(decoder.EndOfStream());

    int64_t count = 0;
    // Starts below 0 so that a first picture at time 0 passes the strict comparison, while a
    // repeated time fails it.
    int64_t previous = -1;
    while (decoder.DecodeFrame(-1)) {
        EXPECT_GT(decoder.FrameTime(), previous);
        previous = decoder.FrameTime();
        ++count;
    }
    EXPECT_EQ(count, expected);
    // Times count from 0, so 50 pictures would end at 49 * 40000 = 1960000.
    EXPECT_EQ(previous, (expected - 1) * FrameUs);
    EXPECT_TRUE(decoder.EndOfStream());
    // Asking again after the end must keep failing, and leave an error text.
    EXPECT_FALSE(decoder.DecodeFrame(-1));
    EXPECT_FALSE(decoder.LastError().empty());

    // The last picture stays available after the end.
    Bitmap bitmap;
    EXPECT_TRUE(decoder.CopyFrameToBitmap(bitmap));
}

TEST_F(DecoderFrames, SeekLandsOnTheFirstPictureAtOrAfterThePosition)
{
    // The fixtures have a single key frame, so every seek decodes forward
    // from the start; the Matroska one starts its video at 23 ms.
    for (const std::string& file : {mp4_, mkv_}) {
        TFFDecoder decoder;
        ASSERT_TRUE(decoder.LoadFile(file)) << decoder.LastError();
        // The order jumps back and forth, so some seeks go behind what was already decoded. 10000
        // lies between two MP4 pictures: the one at 0 is too early and the one at 40000 is wanted.
        // In the Matroska file the picture at 23 ms answers both 0 and 10000.
        for (int64_t position : {1000000, 0, 1500000, 500000, 10000}) {
            SCOPED_TRACE(file + " at " + std::to_string(position));
            ASSERT_TRUE(decoder.Seek(position, 0)) << decoder.LastError();
            ASSERT_TRUE(decoder.DecodeFrame(-1)) << decoder.LastError();
            EXPECT_GE(decoder.FrameTime(), position);
            // At 25 fps a window one picture wide holds exactly one picture, so together with the
            // line above this rules out landing early and skipping one.
            EXPECT_LT(decoder.FrameTime(), position + FrameUs);
            // Decoding goes on from there.
            const int64_t landed = decoder.FrameTime();
            ASSERT_TRUE(decoder.DecodeFrame(-1));
            EXPECT_EQ(decoder.FrameTime(), landed + FrameUs);
        }
    }
}

TEST_F(DecoderFrames, SeekWithKeyFramesAndPastTheEnd)
{
    const std::string file = dir_->file("gop.mp4");
    // A key frame at least every 12 pictures (0.48 s) lets a seek start near its target, and
    // B-frames make the decoding order differ from the display order.
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=3", "-c:v", "libx264",
                              "-preset", "ultrafast", "-g", "12", "-bf", "2", "-pix_fmt", "yuv420p", file}));
    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(file)) << decoder.LastError();
    // 480000 is exactly picture 12. 1010000 falls between pictures 25 and 26, so 26 at 1040000 is
    // wanted.
    for (int64_t position : {2000000, 1010000, 480000, 0}) {
        ASSERT_TRUE(decoder.Seek(position)) << position;
        ASSERT_TRUE(decoder.DecodeFrame(-1)) << position;
        EXPECT_GE(decoder.FrameTime(), position);
        EXPECT_LT(decoder.FrameTime(), position + FrameUs);
    }
    // Past the last picture the last picture is next, then the end.
    ASSERT_TRUE(decoder.Seek(60000000)) << decoder.LastError();
    ASSERT_TRUE(decoder.DecodeFrame(-1));
    // Three seconds hold 75 pictures, the last at 74 * 40000 = 2960000.
    EXPECT_EQ(decoder.FrameTime(), 3000000 - FrameUs);
    EXPECT_FALSE(decoder.DecodeFrame(-1));
    EXPECT_TRUE(decoder.EndOfStream());
    // A seek back starts over.
    ASSERT_TRUE(decoder.Seek(0));
    // The end was reached just before, so this also shows that Seek clears that state.
    ASSERT_TRUE(decoder.DecodeFrame(-1));
    EXPECT_EQ(decoder.FrameTime(), 0);
}

TEST_F(DecoderFrames, CopiesThePictureAt24And32Bits)
{
    // Odd-sized red pictures (rows are not a multiple of 16 bytes) in the
    // YUV flavours decoders hand out: limited range BT.601, BT.709, full range.
    const std::string red = "color=c=red:size=66x50:rate=25:duration=0.2";
    const struct {
        const char* name;
        std::vector<std::string> encode;
    } cases[] = {
        {"red.mp4", {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}},
        {"red709.mp4",
         {"-vf", "scale=out_color_matrix=bt709:out_range=tv", "-colorspace", "bt709", "-color_primaries", "bt709",
          "-color_trc", "bt709", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}},
        {"red.avi", {"-c:v", "mjpeg"}},
    };
    for (const auto& c : cases) {
        const std::string file = dir_->file(c.name);
        // ffmpeg applies options to the file named after them, so the input comes first, then the
        // case's encoding options, then the output path.
        std::vector<std::string> args{"-f", "lavfi", "-i", red};
        args.insert(args.end(), c.encode.begin(), c.encode.end());
        args.push_back(file);
        ASSERT_TRUE(test::Ffmpeg(args));

        TFFDecoder decoder;
        ASSERT_TRUE(decoder.LoadFile(file)) << decoder.LastError();
        Bitmap bitmap;
        EXPECT_FALSE(decoder.CopyFrameToBitmap(bitmap));  // nothing decoded yet
        ASSERT_TRUE(decoder.DecodeFrame(-1)) << decoder.LastError();
        // Both depths are copied from the same decoded picture into the same bitmap, so the second
        // pass must also reshape a bitmap that already holds 24-bit rows.
        for (int bits : {24, 32}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(bits));
            decoder.SetBitmapBits(bits);
            EXPECT_EQ(decoder.BitmapBits(), bits);
            ASSERT_TRUE(decoder.CopyFrameToBitmap(bitmap)) << decoder.LastError();
            EXPECT_EQ(bitmap.width, 66);
            EXPECT_EQ(bitmap.height, 50);
            EXPECT_EQ(bitmap.bitsPerPixel, bits);
            EXPECT_EQ(bitmap.rowBytes(), 66 * bits / 8);
            // Rows are further apart than their pixel bytes (198 or 264 here), so pixels have to
            // be reached through row(), not by multiplying rowBytes().
            EXPECT_GE(bitmap.stride, bitmap.rowBytes() + Bitmap::kRowSlack);
            // First, middle and last rows and columns; the last ones show whether the odd end of a
            // row is converted too.
            for (int y : {0, 25, 49})
                for (int x : {0, 33, 65}) {
                    const uint8_t* pixel = bitmap.row(y) + x * bitmap.bytesPerPixel();
                    // The limits leave room for rounding and lossy encoding, but not for the wrong
                    // matrix: BT.709 red read as BT.601 gives R near 233, and the reverse gives G
                    // near 24.
                    EXPECT_LE(pixel[0], 8) << x << "," << y;    // B
                    EXPECT_LE(pixel[1], 8) << x << "," << y;    // G
                    EXPECT_GE(pixel[2], 245) << x << "," << y;  // R
                    if (bits == 32) {
                        EXPECT_EQ(pixel[3], 255);
                    }
                }
        }
        decoder.SetBitmapBits(16);  // anything else means 24
        EXPECT_EQ(decoder.BitmapBits(), 24);
    }
}

TEST_F(DecoderFrames, AudioOnlyFilesHaveNoPictures)
{
    const std::string files[] = {test::MakeMp3(*dir_), test::MakeWav(*dir_)};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TFFDecoder decoder;
        // A file without video still loads; only the calls that need a picture fail.
        ASSERT_TRUE(decoder.LoadFile(file)) << decoder.LastError();
        EXPECT_FALSE(decoder.DecodeFrame(-1));
        EXPECT_FALSE(decoder.DecodeFrame(0));  // the audio stream is no picture source
        EXPECT_EQ(decoder.FrameWidth(), 0);
        EXPECT_EQ(decoder.FrameHeight(), 0);
        TVideoStreamInfo video;
        EXPECT_FALSE(decoder.GetVideoInfo(video));
        // After the refused call the sizes read -1, whereas FrameWidth and FrameHeight give 0 for
        // the same file.
        EXPECT_EQ(video.Width, -1);
        EXPECT_EQ(video.Height, -1);
        EXPECT_EQ(video.FrameRateNum, 0);
        EXPECT_TRUE(decoder.Seek(500000));  // harmless without video
        Bitmap bitmap;
        EXPECT_FALSE(decoder.CopyFrameToBitmap(bitmap));
        EXPECT_EQ(decoder.FrameTime(), -1);
    }
}

TEST_F(DecoderFrames, LoadingAgainReplacesTheFile)
{
    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(mkv_));
    ASSERT_TRUE(decoder.DecodeFrame(-1));
    // Loaded over an open file, without CloseFile. The earlier picture's time must be gone, and
    // the next one is the MP4's at 0, not the Matroska file's.
    ASSERT_TRUE(decoder.LoadFile(mp4_)) << decoder.LastError();
    EXPECT_EQ(decoder.StreamCount(), 2);
    EXPECT_EQ(decoder.FrameTime(), -1);
    ASSERT_TRUE(decoder.DecodeFrame(-1));
    EXPECT_EQ(decoder.FrameTime(), 0);

    decoder.CloseFile();
    EXPECT_FALSE(decoder.Loaded());
    EXPECT_EQ(decoder.StreamCount(), 0);
    EXPECT_EQ(decoder.FileName(), "");
    EXPECT_EQ(decoder.GetInfoText(), "");
    EXPECT_FALSE(decoder.DecodeFrame(-1));
    // With no file a seek fails, unlike the seek in a loaded file that has no video.
    EXPECT_FALSE(decoder.Seek(0));
}

TEST_F(DecoderFrames, FilesThatAreNotMediaDoNotLoad)
{
    // Each case makes its file only when its turn comes and returns the path; the missing one
    // writes nothing.
    const struct {
        const char* name;
        std::function<std::string(const TempDir&)> make;
    } cases[] = {
        {"missing", [](const TempDir& d) { return d.file("missing.mp4"); }},
        {"empty",
         [](const TempDir& d) {
             test::WriteFile(d.file("empty.mp4"), "");
             return d.file("empty.mp4");
         }},
        {"random bytes", [](const TempDir& d) { return test::MakeRandomBytes(d); }},
        {"text",
         [](const TempDir& d) {
             test::WriteFile(d.file("notes.txt"), "A plain text file.\nWith a second line of words.\n");
             return d.file("notes.txt");
         }},
        {"subtitles only",
         [](const TempDir& d) {
             // FFmpeg has a demuxer for this format, so the file can be recognised, yet with
             // neither audio nor video it must be refused.
             test::WriteFile(d.file("only.srt"), "1\r\n00:00:00,200 --> 00:00:01,000\r\nHello\r\n\r\n");
             return d.file("only.srt");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFFDecoder decoder;
        EXPECT_FALSE(decoder.LoadFile(c.make(*dir_)));
        EXPECT_FALSE(decoder.LastError().empty());
        EXPECT_FALSE(decoder.Loaded());
        EXPECT_EQ(decoder.StreamCount(), 0);
        EXPECT_FALSE(decoder.DecodeFrame(-1));
    }
    TFFDecoder decoder;
    // The clip itself is good, so only the forced demuxer name can make this fail, and the error
    // has to mention it.
    EXPECT_FALSE(decoder.LoadFile(mp4_, "no_such_demuxer"));
    EXPECT_NE(decoder.LastError().find("no_such_demuxer"), std::string::npos);
}

// Writes the first fraction of source's bytes, or source with a run of bytes
// in its middle overwritten.
std::string Damaged(const TempDir& dir, const std::string& source, const std::string& name, bool truncate)
{
    std::string bytes = test::ReadFile(source);
    // Cutting keeps six tenths: 90000 bytes become 54000. Overwriting starts at a third, here
    // bytes 30000 to 33999, and stops early in a short file. The values depend only on the index,
    // so every run damages a given file alike.
    if (truncate)
        bytes.resize(bytes.size() * 6 / 10);
    else
        for (size_t i = bytes.size() / 3; i < bytes.size() / 3 + 4000 && i < bytes.size(); ++i)
            bytes[i] = char(i * 7919 % 251);
    test::WriteFile(dir.file(name), bytes);
    return dir.file(name);
}

TEST_F(DecoderFrames, DamagedFilesDecodeToAnEndWithoutHanging)
{
    const std::string ts = dir_->file("clip.ts");
    // Copies the streams without encoding them again, giving the same pictures in a container of
    // small packets with no central index.
    ASSERT_TRUE(test::Ffmpeg({"-i", mp4_, "-c", "copy", ts}));
    const std::string files[] = {
        test::MakeTruncated(*dir_),
        Damaged(*dir_, mkv_, "cut.mkv", true),
        Damaged(*dir_, ts, "cut.ts", true),
        Damaged(*dir_, ts, "scrambled.ts", false),
        Damaged(*dir_, mkv_, "scrambled.mkv", false),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TFFDecoder decoder;
        // Refusing a damaged file is as acceptable as decoding part of it, as long as an error
        // text says why.
        if (!decoder.LoadFile(file)) {
            EXPECT_FALSE(decoder.LastError().empty());
            continue;
        }
        // Whatever the damage, the pictures run out; a loop that never
        // ends fails the count instead of hanging the test.
        int pictures = 0;
        // The count is tested first, so no picture is decoded beyond the limit.
        while (pictures < 1000 && decoder.DecodeFrame(-1))
            ++pictures;
        EXPECT_LT(pictures, 1000);
        EXPECT_TRUE(decoder.EndOfStream());
        // Results are ignored from here on, since damage may make any of these calls fail; they
        // only have to return after the end was reached.
        decoder.Seek(1000000);
        decoder.DecodeFrame(-1);
        Bitmap bitmap;
        decoder.CopyFrameToBitmap(bitmap);
        decoder.GetInfoText();
    }
}

}  // namespace
}  // namespace orvanta
