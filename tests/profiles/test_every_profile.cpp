// Every shipped profile must convert with the engine as shipped: one short
// clip is converted through the same run the window uses, and the output is
// checked with ffprobe against what the profile and the built options ask.

#include <gtest/gtest.h>

#include "tests/support/media_tools.h"
#include "tests/support/profile_conversion.h"

namespace orvanta {
namespace {

using test::CodecOfEncoder;
using test::ContainerOf;
using test::Ffprobe;
using test::OptionValue;
using test::ScaleSize;
using test::TempDir;

// Runs as a separate test for each catalog index, so a profile that fails is reported under its
// own number while the others still run. A case makes its own one-second clip, converts it and
// probes the result. Codec, size and target expectations are read back from run.options, not from
// a table kept here, so a profile that names no encoder, scale or target gets just the container,
// duration and stream checks. The ASSERT lines stop a case before later lines read a result that
// is not there.
class EveryProfile : public ::testing::TestWithParam<int> {};

TEST_P(EveryProfile, Converts)
{
    const int index = GetParam();
    const TFormat& profile = test::ShippedCatalog().At(index);
    SCOPED_TRACE(std::to_string(index) + " " + profile.Name + " (" + profile.Ext + ")");

    TempDir media, out;
    const std::string clip = test::MakeMp4(media, "clip.mp4", 1.0, 320, 240);
    const test::ProfileConversion run = test::ConvertWithProfile(clip, index, out.path());
    ASSERT_TRUE(run.added) << run.firstNotice();
    ASSERT_TRUE(run.started) << run.firstNotice();
    SCOPED_TRACE("options:" + run.options);
    ASSERT_TRUE(run.converted) << run.firstNotice();
    const auto probed = Ffprobe(run.outputFile);
    ASSERT_TRUE(probed.ok) << run.outputFile;
    EXPECT_NE(probed.formatName.find(ContainerOf(run.outputFile)), std::string::npos) << probed.formatName;
    double duration = probed.duration;
    if (duration < 0) {
        // Some containers (SWF) store no duration: count the pictures.
        const auto counted = Ffprobe(run.outputFile, true);
        // Ffprobe reports -1 for a missing duration. Counted frames replace it: 25 frames at 25
        // per second give 1.0. Without a usable video stream the value stays -1 and the check
        // below fails.
        const test::ProbedStream* v = counted.first("video");
        if (v && v->frameRateValue > 0)
            duration = static_cast<double>(v->frames) / v->frameRateValue;
    }
    // Accepts 0.7 to 1.3 seconds, since frame and audio packet sizes keep many formats from ending
    // exactly at one second.
    EXPECT_NEAR(duration, 1.0, 0.3);

    // A 0x0 output stands for sound alone. The comparison below works both ways: a missing picture
    // fails, and so does an unexpected one.
    const bool wantsVideo = run.outputWidth + run.outputHeight != 0;
    const test::ProbedStream* video = probed.first("video");
    ASSERT_EQ(video != nullptr, wantsVideo);
    ASSERT_NE(probed.first("audio"), nullptr);

    const std::string target = OptionValue(run.options, "-target");
    if (video) {
        const std::string encoder = OptionValue(run.options, "-c:v");
        // With "copy" or no -c:v there is no encoder name to derive a codec from.
        if (!encoder.empty() && encoder != "copy") {
            EXPECT_EQ(video->codecName, CodecOfEncoder(encoder));
        }
        int width = 0, height = 0;
        if (ScaleSize(OptionValue(run.options, "-vf"), width, height)) {
            EXPECT_EQ(video->width, width);
            EXPECT_EQ(video->height, height);
        }
        // The order matters because "svcd" contains "vcd": tested the other way round, an svcd
        // target would be held to mpeg1video at width 352.
        if (target.find("dvd") != std::string::npos) {
            EXPECT_EQ(video->codecName, "mpeg2video");
            EXPECT_EQ(video->width, 720);
        } else if (target.find("svcd") != std::string::npos) {
            EXPECT_EQ(video->codecName, "mpeg2video");
            EXPECT_EQ(video->width, 480);
        } else if (target.find("vcd") != std::string::npos) {
            EXPECT_EQ(video->codecName, "mpeg1video");
            EXPECT_EQ(video->width, 352);
        }
    }
    const std::string audioEncoder = OptionValue(run.options, "-c:a");
    if (!audioEncoder.empty() && audioEncoder != "copy") {
        EXPECT_EQ(probed.first("audio")->codecName, CodecOfEncoder(audioEncoder));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryProfile, ::testing::ValuesIn(test::ShippedIndexes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names must be unique and may hold just letters, digits and
                             // underscores, so the index is used: 12 becomes profile_12.
                             return "profile_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace orvanta
