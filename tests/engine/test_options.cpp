// Reading the engine's option strings into typed options.

#include <gtest/gtest.h>

#include "engine/option_parser.h"
#include "engine/target_presets.h"

namespace orvanta {
namespace {

// Option strings are split into tokens and read into the typed fields of a ParsedOptions, or
// refused with a message in the error string. Options take effect in the order they stand, so a
// later one overrides an earlier one, and a target, which sets many fields at once, follows the
// same rule. A target named without its norm leaves the picture size open until a second step
// supplies the source's frame rate.
TEST(OptionParser, TokensSplitAtBlanksAndQuotesGroup)
{
    EXPECT_EQ(TokeniseOptions(" -qscale 4  -vf \"crop=1:2:3:4,scale=5:6\" -t 2.5 "),
              (std::vector<std::string>{"-qscale", "4", "-vf", "crop=1:2:3:4,scale=5:6", "-t", "2.5"}));
    // Quotes may open and close in the middle of a token: they are dropped, the blank between them
    // is kept and the parts are joined.
    EXPECT_EQ(TokeniseOptions("-vf a\"b c\"d"), (std::vector<std::string>{"-vf", "ab cd"}));
    EXPECT_TRUE(TokeniseOptions("   ").empty());
}

// A string as the command builder writes it, every value read.
TEST(OptionParser, ReadsABuiltOutputString)
{
    ParsedOptions o;
    std::string error;
    ASSERT_TRUE(ParseOutputOptions(
        " -qscale 4  -b:a 128k -vol 200 -ac 2 -ar 44100 -r 15000/1001 -c:a aac -astrict experimental -c:v mpeg4 "
        "-tag:v DIVX -vstrict unofficial -aspect 1.33333333333333 -t 2.5 -sn -map 0:v -map 0:1 -threads 4 "
        "-vf \"crop=100:100:0:0,pad=1280:960:0:120:black,scale=640:480\"",
        o, error))
        << error;
    EXPECT_DOUBLE_EQ(o.qscale, 4);
    // The suffix k counts 1000, not 1024.
    EXPECT_EQ(o.audioBitRate, 128000);
    EXPECT_EQ(o.volume, 200);
    EXPECT_EQ(o.channels, 2);
    EXPECT_EQ(o.sampleRate, 44100);
    // av_cmp_q compares the values of the fractions, not their terms, and gives 0 when they are
    // equal.
    EXPECT_EQ(av_cmp_q(o.frameRate, AVRational{15000, 1001}), 0);
    EXPECT_EQ(o.audioCodec, "aac");
    // The strictness names become FFmpeg's compliance numbers: experimental is -2 and unofficial,
    // read for the picture below, is -1.
    EXPECT_EQ(o.audioStrict, -2);
    EXPECT_EQ(o.videoCodec, "mpeg4");
    // The tag's first letter goes into the lowest byte.
    EXPECT_EQ(o.videoTag, uint32_t('D' | 'I' << 8 | 'V' << 16 | 'X' << 24));
    EXPECT_EQ(o.videoStrict, -1);
    // The decimal text is cut after 14 places, yet it must come back as exactly 4/3 and not as a
    // nearby fraction with large terms.
    EXPECT_EQ(av_cmp_q(o.aspect, AVRational{4, 3}), 0);
    // Times are given in seconds and held in microseconds.
    EXPECT_EQ(o.durationUs, 2500000);
    EXPECT_TRUE(o.noSubtitle);
    ASSERT_EQ(o.maps.size(), 2u);
    // A map selects either by kind or by number, and the unused half keeps its neutral value:
    // "0:v" gives kind 'v' with index -1, "0:1" gives kind 0 with index 1.
    EXPECT_EQ(o.maps[0].kind, 'v');
    EXPECT_EQ(o.maps[0].index, -1);
    EXPECT_EQ(o.maps[1].kind, 0);
    EXPECT_EQ(o.maps[1].index, 1);
    EXPECT_EQ(o.threads, 4);
    EXPECT_EQ(o.videoFilters, "crop=100:100:0:0,pad=1280:960:0:120:black,scale=640:480");
}

struct ValueCase {
    const char* text;
    int64_t videoBitRate;
    int64_t audioBitRate;
};

TEST(OptionParser, BitRatesTakeSuffixes)
{
    // The fraction is scaled before the value becomes a whole number, so 12.2k is 12200 and not
    // 12000; a value without a suffix is taken as it stands.
    for (const ValueCase& c : {ValueCase{"-b:v 1150k -b:a 12.2k", 1150000, 12200},
                               ValueCase{"-b:v 2M -b:a 64000", 2000000, 64000}}) {
        ParsedOptions o;
        std::string error;
        ASSERT_TRUE(ParseOutputOptions(c.text, o, error)) << error;
        EXPECT_EQ(o.videoBitRate, c.videoBitRate) << c.text;
        EXPECT_EQ(o.audioBitRate, c.audioBitRate) << c.text;
    }
}

TEST(OptionParser, AnUnknownAspectKeepsTheSourceAspect)
{
    ParsedOptions o;
    std::string error;
    ASSERT_TRUE(ParseOutputOptions("-aspect 16:9 -aspect 0", o, error)) << error;
    // A numerator of 0 stands for no aspect of its own; the 16:9 read just before must not survive
    // it.
    EXPECT_EQ(o.aspect.num, 0);
}

TEST(OptionParser, InputAndOutputOptionsDiffer)
{
    ParsedOptions o;
    std::string error;
    ASSERT_TRUE(ParseInputOptions(" -f waveinput -ar 44100 -ac 2 -sample_fmt s16 -ss 1.5 -vn", o, error)) << error;
    EXPECT_EQ(o.format, "waveinput");
    EXPECT_EQ(o.sampleFormat, AV_SAMPLE_FMT_S16);
    EXPECT_EQ(o.startUs, 1500000);
    EXPECT_TRUE(o.noVideo);
    // The input parser refuses an option meant for outputs instead of skipping it, and the message
    // names it without its leading dash.
    EXPECT_FALSE(ParseInputOptions("-b:v 100k", o, error));
    EXPECT_EQ(error, "Unrecognized option 'b:v'");
}

TEST(OptionParser, ErrorsNameTheOption)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // The whole message is compared. A missing argument names the option without its dash, an
    // invalid value names it with the dash, and a word where an option should stand is reported as
    // such.
    for (const Case& c : {Case{"-b:v", "Missing argument for option 'b:v'"},
                          Case{"-vol loud", "Invalid value 'loud' for option '-vol'"},
                          Case{"-map 0:v:x", "Invalid value '0:v:x' for option '-map'"},
                          Case{"-aspect -4:3", "Invalid value '-4:3' for option '-aspect'"},
                          Case{"-r 1000000", "Invalid value '1000000' for option '-r'"},
                          Case{"-threads -2", "Invalid value '-2' for option '-threads'"},
                          Case{"copy", "Unable to parse option value 'copy': an option name was expected"}}) {
        ParsedOptions o;
        std::string error;
        EXPECT_FALSE(ParseOutputOptions(c.text, o, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(OptionParser, RatesAndThreadsAreReadWithinTheirBounds)
{
    struct Case {
        const char* text;
        AVRational rate;
        int threads;
    };
    // Decimal rates close to an NTSC rate become the exact fraction, as 23.976 becomes 24000/1001,
    // while 25.5 stays 51/2. Thread counts above the limit are lowered to MaxThreads rather than
    // refused, "auto" reads as 0, and -1 shows that the option was not given.
    for (const Case& c : {Case{"-r 23.976 -threads 100000", {24000, 1001}, MaxThreads},
                          Case{"-r 29.97 -threads 2147483647", {30000, 1001}, MaxThreads},
                          Case{"-r 59.94 -threads 8", {60000, 1001}, 8}, Case{"-r 1000 -threads auto", {1000, 1}, 0},
                          Case{"-r 24000/1001 -threads 0", {24000, 1001}, 0}, Case{"-r 25.5", {51, 2}, -1}}) {
        ParsedOptions o;
        std::string error;
        ASSERT_TRUE(ParseOutputOptions(c.text, o, error)) << c.text << ": " << error;
        EXPECT_EQ(av_cmp_q(o.frameRate, c.rate), 0) << c.text << ": " << o.frameRate.num << "/" << o.frameRate.den;
        EXPECT_EQ(o.threads, c.threads) << c.text;
    }
}

TEST(TargetPresets, NamedNormsSetTheDiscValues)
{
    ParsedOptions o;
    std::string error;
    ASSERT_TRUE(ParseOutputOptions("-b:a 128k -target ntsc-dvd -r 24", o, error)) << error;
    // The name is taken apart: "dvd" becomes the format, while "ntsc" decides values such as the
    // height of 480.
    EXPECT_EQ(o.format, "dvd");
    EXPECT_EQ(o.videoCodec, "mpeg2video");
    EXPECT_EQ(o.audioCodec, "ac3");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(av_cmp_q(o.frameRate, AVRational{24, 1}), 0);  // a later option wins
    EXPECT_EQ(o.audioBitRate, 448000);                         // the target wins over an earlier one
    EXPECT_EQ(o.videoMaxRate, 9000000);
    EXPECT_EQ(o.videoBufferSize, 1835008);
    EXPECT_EQ(o.gopSize, 18);
    EXPECT_EQ(o.packetSize, 2048);
    EXPECT_EQ(o.muxRate, 10080000);

    // A second, untouched record, so that no value left by the DVD target can satisfy the checks
    // for the VCD one.
    ParsedOptions vcd;
    ASSERT_TRUE(ParseOutputOptions("-target pal-vcd", vcd, error)) << error;
    EXPECT_EQ(vcd.width, 352);
    EXPECT_EQ(vcd.height, 288);
    EXPECT_EQ(vcd.videoMinRate, 1150000);
    EXPECT_EQ(vcd.channels, 2);
    EXPECT_EQ(vcd.muxPreloadUs, 440000);
}

TEST(TargetPresets, ABareNameTakesItsNormFromTheSourceRate)
{
    struct Case {
        AVRational rate;
        bool known;
        int height;
    };
    // A source at 25 takes the PAL height of 576, and 30000/1001 or 24000/1001 the NTSC height of
    // 480. A rate of 50 fits neither, so the call fails and the height stays 0.
    for (const Case& c : {Case{{25, 1}, true, 576}, Case{{30000, 1001}, true, 480}, Case{{24000, 1001}, true, 480},
                          Case{{50, 1}, false, 0}}) {
        ParsedOptions o;
        std::string error;
        ASSERT_TRUE(ParseOutputOptions("-target svcd", o, error)) << error;
        // Parsing succeeds without a norm but sets no height, so ResolveTargetNorm has to run
        // before the size is used.
        EXPECT_EQ(o.height, 0);
        EXPECT_EQ(ResolveTargetNorm(o, c.rate, error), c.known);
        EXPECT_EQ(o.height, c.height);
    }
}

}  // namespace
}  // namespace orvanta
