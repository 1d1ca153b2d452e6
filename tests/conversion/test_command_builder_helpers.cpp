// The command builder's input options and its helpers: default codecs,
// filter texts and reading rates back out of an option string.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "conversion/command_builder.h"
#include "tests/conversion/probed_task.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using test::ProbedTask;

// Every row starts from a fresh probed task and default settings and changes just what its setup
// touches. An empty expected text therefore shows that the change adds no option at all, as with a
// folder named x.mp3 or a file name that contains " -vn".
TEST(BuildInputOptionsTest, Table)
{
    struct Case {
        std::string description;
        // May be null, as in the first row, which checks the untouched task. The loop has to test
        // it before the call, because calling an empty std::function throws
        // std::bad_function_call.
        std::function<void(TDVDItem&, BuildSettings&)> setup;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a video file needs nothing", nullptr, ""},
        {"audio file: no video",
         [](TDVDItem& t, BuildSettings&) { t.SourceFile = "/music/Song.MP3"; }, " -vn"},
        {"flac file", [](TDVDItem& t, BuildSettings&) { t.SourceFile = "/music/a.flac"; }, " -vn"},
        {"only whole extensions count",
         [](TDVDItem& t, BuildSettings&) { t.SourceFile = "/media/in/clip.ac"; }, ""},
        {"a file without extension is no audio file",
         [](TDVDItem& t, BuildSettings&) { t.SourceFile = "/media/in/clip"; }, ""},
        {"a folder's extension does not count",
         [](TDVDItem& t, BuildSettings&) { t.SourceFile = "/media/x.mp3/clip.mp4"; }, ""},
        {"a name full of options changes nothing",
         [](TDVDItem& t, BuildSettings&) { t.SourceFile = "/media/in/a -vn -f null.mp4"; }, ""},
        {"forced input format",
         [](TDVDItem&, BuildSettings& s) { s.forcedInputFormat = "mpegts"; }, " -f mpegts"},
        {"a forced format that is no name is dropped",
         [](TDVDItem&, BuildSettings& s) { s.forcedInputFormat = "mpegts -vn"; }, ""},
        {"trim start in seconds",
         [](TDVDItem& t, BuildSettings&) { t.TrimStart = 2500000; }, " -ss 2.5"},
        {"everything together, in order",
         [](TDVDItem& t, BuildSettings& s) {
             // The fields are set in a different order from the expected text, so the order -f,
             // -vn, -ss has to come from the builder. TrimStart counts microseconds: 62000000 /
             // 1000000 gives 62, written without a decimal part, while 2500000 above gives 2.5.
             t.SourceFile = "/music/a.wav";
             t.TrimStart = 62000000;
             s.forcedInputFormat = "wav";
         },
         " -f wav -vn -ss 62"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TDVDItem task = ProbedTask();
        BuildSettings settings;
        if (c.setup)
            c.setup(task, settings);
        const TInputOptions input = BuildInputOptions(task, settings);
        EXPECT_EQ(input.Options, c.expected);
        // Compared with the task after setup, so the path must come through unchanged even when it
        // holds spaces and option-like text.
        EXPECT_EQ(input.FileName, task.SourceFile);
        EXPECT_EQ(input.Options2, "");
        EXPECT_EQ(input.Reserved1, 0);
        EXPECT_EQ(input.Reserved2, 0);
    }
}

TEST(DefaultCodecForTest, Table)
{
    struct Case {
        const char* fileName;
        MediaKind kind;
        bool found;
        // Which meaning applies depends on found. An error text names the extension alone, so
        // "aaa.h264" is reported as .h264.
        const char* shortName;  // or the error text
        // Null means that the exact text is not checked and any non-empty long name passes.
        const char* longName;
    } cases[] = {
        {".mp4", MediaKind::Container, true, "mp4", "MP4 (MPEG-4 Part 14)"},
        {".mp4", MediaKind::Video, true, "libx264", nullptr},
        {".MP4", MediaKind::Audio, true, "aac", "AAC (Advanced Audio Coding)"},
        {".mkv", MediaKind::Audio, true, "libvorbis", nullptr},
        {".mpg", MediaKind::Video, true, "mpeg2video", "mpeg-2 video"},
        {".mpg", MediaKind::Audio, true, "ac3", "ac3"},
        {"aaa.h264", MediaKind::Video, true, "libx264", nullptr},
        {"aaa.aac", MediaKind::Audio, true, "aac", nullptr},
        {".xyz", MediaKind::Video, false, "Unable to find a suitable output format for .xyz", nullptr},
        {".ipod", MediaKind::Container, false, "Unable to find a suitable output format for .ipod", nullptr},
        {".wav", MediaKind::Video, false, "No video stream for .wav", nullptr},
        {"aaa.h264", MediaKind::Audio, false, "No audio stream for .h264", nullptr},
        // Debian's FFmpeg has no AMR-NB encoder, the 3GP muxer's default.
        {".3gp", MediaKind::Audio, false, "Unable to find audio codec(encoder) for .3gp", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileName) + " kind " + std::to_string(static_cast<int>(c.kind)));
        const CodecGuess guess = DefaultCodecFor(c.fileName, c.kind);
        EXPECT_EQ(guess.found, c.found);
        if (c.found) {
            EXPECT_EQ(guess.shortName, c.shortName);
            EXPECT_FALSE(guess.longName.empty());
            // A null pointer must not reach the string comparison below.
            if (c.longName) {
                EXPECT_EQ(guess.longName, c.longName);
            }
            EXPECT_EQ(guess.error, "");
        } else {
            // On failure the row's third text is the expected message, and the short name must
            // stay empty so that no half-filled guess comes back.
            EXPECT_EQ(guess.error, c.shortName);
            EXPECT_EQ(guess.shortName, "");
        }
    }
}

TEST(DefaultCodecForTest, AacEncoderIsTheNativeOneWithoutLibfaac)
{
    EXPECT_EQ(AacEncoderName(), "aac");
}

TEST(FilterTextTest, PadCropAndChain)
{
    // The first two bars add to the height and the last two to the width: 720 + 120 + 120 = 960,
    // with the picture placed at x 0, y 120.
    EXPECT_EQ(PadFilter(1280, 720, 120, 120, 0, 0), "pad=1280:960:0:120:black");
    EXPECT_EQ(PadFilter(640, 480, 0, 0, 106, 106), "pad=852:480:106:0:black");
    // An odd-sized source: the frame around it has even sides.
    EXPECT_EQ(PadFilter(321, 241, 0, 0, 52, 52), "pad=426:242:52:0:black");

    struct CropCase {
        // These are edges, not sizes, with right and bottom exclusive: 160 to 1120 gives a width
        // of 960 at x 160. A box covering the whole 1280x720 frame gives no filter, but one pixel
        // less on either side already does.
        std::array<int32_t, 4> box;  // left, right, top, bottom
        const char* expected;
    } crops[] = {
        {{0, 1280, 0, 720}, ""},
        {{160, 1120, 0, 720}, "crop=960:720:160:0"},
        {{0, 1280, 40, 680}, "crop=1280:640:0:40"},
        {{0, 1279, 0, 720}, "crop=1279:720:0:0"},
        {{0, 1280, 0, 719}, "crop=1280:719:0:0"},
    };
    for (const CropCase& c : crops) {
        TDVDItem task = ProbedTask();
        task.CropBox = c.box;
        EXPECT_EQ(CropFilter(task), c.expected);
    }

    std::string chain;
    AppendFilter(chain, "");
    EXPECT_EQ(chain, "");
    AppendFilter(chain, "crop=2:2:0:0");
    // An empty filter must leave the chain alone, both at the start and in the middle, or a stray
    // comma would end up in the filter text.
    AppendFilter(chain, "");
    AppendFilter(chain, "scale=2:2");
    EXPECT_EQ(chain, "crop=2:2:0:0,scale=2:2");

    std::string options;
    AppendOption(options, "-sn");
    AppendOption(options, "-t 5");
    // Unlike the filter chain, the separator also goes before the first entry, so option strings
    // begin with a space.
    EXPECT_EQ(options, " -sn -t 5");
}

TEST(ParseRateOptionsTest, Table)
{
    struct Case {
        const char* options;
        // Field order is video bitrate, audio bitrate, frame rate, sample rate, channels. Bitrates
        // are in thousands, so 2000k reads as 2000, and 0 stands for an option that is absent or
        // cannot be read. A fractional rate is divided out: 15000/1001 is about 14.985.
        RateOptions expected;
    } cases[] = {
        {" -b:v 2000k -b:a 128k -ac 2 -ar 44100 -r 25 -c:a copy", {2000, 128, 25, 44100, 2}},
        {" -b:v 1500k -vol 200 -ac 6 -ar 48000 -r 29.97 -t 10", {1500, 0, 29.97, 48000, 6}},
        {" -f psp -b:a 96k -ar 24000 -r 15000/1001", {0, 96, 15000.0 / 1001.0, 24000, 0}},
        {"-ar 8000 -b:a 12.2k", {0, 0, 0, 8000, 0}},  // "-ar" is no "-r"; 12.2 is no whole number
        {" -b:v abck -ac x -r fast", {0, 0, 0, 0, 0}},
        {" -qscale 4  -sn", {0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const RateOptions rates = ParseRateOptions(c.options);
        EXPECT_EQ(rates.videoBitrate, c.expected.videoBitrate);
        EXPECT_EQ(rates.audioBitrate, c.expected.audioBitrate);
        EXPECT_DOUBLE_EQ(rates.frameRate, c.expected.frameRate);
        EXPECT_EQ(rates.sampleRate, c.expected.sampleRate);
        EXPECT_EQ(rates.channels, c.expected.channels);
    }
}

// Round trip: the parser reads real builder output instead of handwritten text, so a change in how
// the builder spells a rate shows up here.
TEST(ParseRateOptionsTest, ReadsWhatTheBuilderWrote)
{
    TDVDItem task = ProbedTask(".mkv");
    task.FrameRate = 29.97;
    // Bits per second here, but read back in thousands: 192000 becomes 192.
    task.AudioBitrate = 192000;
    BuildSettings settings;
    test::TempDir dir;
    settings.outputFolder = dir.path();
    BuildResult result;
    // A fatal check, since the options of a failed build would make the comparisons below
    // meaningless.
    ASSERT_TRUE(BuildOutputOptions(task, settings, result));
    const RateOptions rates = ParseRateOptions(result.output.Options);
    EXPECT_EQ(rates.videoBitrate, 2000);  // H.264 into Matroska keeps the source's rate
    EXPECT_EQ(rates.audioBitrate, 192);
    EXPECT_DOUBLE_EQ(rates.frameRate, 29.97);
    // This test sets neither the sample rate nor the channel count, so both values depend on what
    // ProbedTask and the default settings supply.
    EXPECT_EQ(rates.sampleRate, 44100);
    EXPECT_EQ(rates.channels, 2);
}

}  // namespace
}  // namespace orvanta
