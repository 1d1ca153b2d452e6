// The source information window's values: the rows from an information
// text and stream facts (frame rate, bit-rate rule and its boundaries,
// audio-only sources, missing entries), and from a real file the prober opens.

#include "editing/source_information.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>

#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

// Feeds DescribeSource an information text together with stream facts and checks the display
// strings it returns, then runs ReadSourceInformation on real files. Some rows come from the text
// and others from the stream structs, so the two disagree on purpose where the choice matters: the
// text gives 353 kb/s overall, while a test passes its own video rate. The spelling tells them
// apart, as "kb/s" is copied from the text and "kbps" is formatted from a number.
const char* const kInfo =
    "File Name: /media/clips/holiday, day 1.mp4\r\n"
    "Format: mov,mp4,m4a,3gp,3g2,mj2\r\n"
    "Duration: 00:01:02.500, start: 0.000000, bitrate: 353 kb/s\r\n"
    "File Size: 2.63 MB\r\n"
    "Stream #0(und): Video: h264 (High) (avc1 / 0x31637661), yuv420p, 320x240, 220 kb/s, 25 fps (default)\r\n"
    "    handler_name    : VideoHandler\r\n"
    "Stream #1(eng): Audio: aac (LC), 48000 Hz, stereo, fltp, 128 kb/s (default)\r\n";

// Only the bit rate and frame rate vary between tests; the size stays at 320 x 240. A bit rate of
// 0 lies outside the accepted range, so tests of other rows pass it.
TVideoStreamInfo Video(int32_t bitRate, int32_t num = 25, int32_t den = 1)
{
    TVideoStreamInfo v;
    v.BitRate = bitRate;
    v.FrameRateNum = num;
    v.FrameRateDen = den;
    v.Width = 320;
    v.Height = 240;
    return v;
}

TAudioStreamInfo Audio(int32_t bitRate = 128000)
{
    TAudioStreamInfo a;
    a.BitRate = bitRate;
    a.SampleRate = 48000;
    a.Channels = 2;
    return a;
}

TEST(SourceInformation, RowsFromTheInformationTextAndTheStreams)
{
    const SourceInformation s = DescribeSource(kInfo, Video(220000), Audio(), "2026-12-18,09:05:01");
    // The name is what follows the last slash, and its own comma must not cut it short.
    EXPECT_EQ(s.name, "holiday, day 1.mp4");
    EXPECT_EQ(s.location, "/media/clips/");
    EXPECT_EQ(s.duration, "00:01:02.500");
    EXPECT_EQ(s.bitRate, "220 kbps");
    EXPECT_EQ(s.fileSize, "2.63 MB");
    EXPECT_EQ(s.created, "2026-12-18,09:05:01");
    EXPECT_EQ(s.videoEncoder, "h264");
    EXPECT_EQ(s.resolution, "320 X 240 pixels");
    EXPECT_EQ(s.frameRate, "25 fps");
    EXPECT_EQ(s.audioEncoder, "aac");
    EXPECT_EQ(s.audioBitRate, "128 kbps");
    EXPECT_EQ(s.sampleRate, "48000 Hz");
    EXPECT_EQ(s.channels, "2");
}

// Both limits are excluded: 1000 and 5000000 fall back to the text's entry. Inside them the rate
// is divided by 1000 and the fraction dropped, so 1001 gives 1 and 4999999 gives 4999.
TEST(SourceInformation, TheStreamsBitRateOnlyStrictlyBetween1000And5000000)
{
    const struct {
        int32_t rate;
        const char* text;
    } cases[] = {{1000, "353 kb/s"}, {1001, "1 kbps"},       {4999999, "4999 kbps"},
                 {5000000, "353 kb/s"}, {9000000, "353 kb/s"}, {-1, "353 kb/s"}};
    for (const auto& c : cases)
        EXPECT_EQ(DescribeSource(kInfo, Video(c.rate), Audio(), {}).bitRate, c.text) << c.rate;
}

// Rates are rounded to two decimals without trailing zeros: 24000/1001 is 23.976 and shows as
// 23.98. A value below one loses its leading zero, and a zero numerator or denominator leaves just
// the unit with its space.
TEST(SourceInformation, FrameRates)
{
    const struct {
        int32_t num;
        int32_t den;
        const char* text;
    } cases[] = {{30000, 1001, "29.97 fps"}, {25, 1, "25 fps"}, {24000, 1001, "23.98 fps"},
                 {1, 2, ".5 fps"},           {0, 1, " fps"},    {25, 0, " fps"}};
    for (const auto& c : cases)
        EXPECT_EQ(DescribeSource(kInfo, Video(0, c.num, c.den), Audio(), {}).frameRate, c.text)
            << c.num << "/" << c.den;
}

TEST(SourceInformation, AnAudioOnlySourceAndMissingEntries)
{
    TVideoStreamInfo none;
    none.BitRate = none.Width = none.Height = -1;
    const char* const info = "File Name: tone.mp3\r\nDuration: 00:00:02.000, start: 0.000000\r\n"
                             "Stream #0: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s\r\n";
    SourceInformation s = DescribeSource(info, none, Audio(64000), {});
    EXPECT_EQ(s.name, "tone.mp3");
    EXPECT_EQ(s.location, "");
    EXPECT_EQ(s.resolution, "-1 X -1 pixels");
    EXPECT_EQ(s.frameRate, " fps");
    EXPECT_EQ(s.videoEncoder, "");
    EXPECT_EQ(s.audioEncoder, "mp3");
    // The 64 kb/s in the stream line doesn't count as the overall bit rate; only a "bitrate:"
    // entry does.
    EXPECT_EQ(s.bitRate, "") << "no bitrate entry";
    EXPECT_EQ(s.fileSize, "");

    TAudioStreamInfo noAudio;
    noAudio.BitRate = noAudio.SampleRate = noAudio.Channels = -1;
    s = DescribeSource(kInfo, Video(0), noAudio, {});
    // The audio rows stay empty although the text names 48000 Hz and 128 kb/s, so unlike the
    // overall bit rate they have no fallback to the text.
    EXPECT_EQ(s.audioBitRate, "");
    EXPECT_EQ(s.sampleRate, "");
    EXPECT_EQ(s.channels, "");
    // Audio rates keep their fraction, 96500 / 1000 = 96.5, where the video rate drops it.
    EXPECT_EQ(DescribeSource(kInfo, Video(0), Audio(96500), {}).audioBitRate, "96.5 kbps");
}

TEST(SourceInformation, AFileTheProberOpens)
{
    test::TempDir dir;
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 2.0, 320, 240);
    TFFDecoder decoder;
    const auto s = ReadSourceInformation(decoder, clip);
    ASSERT_TRUE(s);
    EXPECT_FALSE(decoder.Loaded()) << "the decoder is closed again";
    EXPECT_EQ(s->name, "clip.mp4");
    EXPECT_EQ(s->location, dir.path() + "/");
    EXPECT_EQ(s->resolution, "320 X 240 pixels");
    EXPECT_EQ(s->frameRate, "25 fps");
    EXPECT_EQ(s->videoEncoder, "h264");
    EXPECT_EQ(s->audioEncoder, "aac");
    // Only whole seconds are compared, as encoding can shift the milliseconds.
    EXPECT_EQ(s->duration.substr(0, 8), "00:00:02");
    // The creation time is the file's, in local time.
    struct stat facts {};
    ASSERT_EQ(stat(clip.c_str(), &facts), 0);
    std::tm local {};
    localtime_r(&facts.st_mtime, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d,", &local);
    // The date and its comma take 11 characters; the time, as in 09:05:01, adds 8 to make the 19
    // checked next.
    EXPECT_EQ(s->created.substr(0, 11), day) << s->created;
    EXPECT_EQ(s->created.size(), 19u);

    // A file that can't be opened gives no result, and the reused decoder must be left closed on
    // this path too.
    const std::string noise = test::MakeRandomBytes(dir, "noise.mp4");
    EXPECT_FALSE(ReadSourceInformation(decoder, noise));
    EXPECT_FALSE(decoder.Loaded());
}

}  // namespace
}  // namespace orvanta
