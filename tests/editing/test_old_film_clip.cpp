// The old-film overlay clip made at build time, read by ffprobe and by our
// decoder, looping at its end.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editing/old_film_clip.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

const std::string kClip = OldFilmClip::PathIn(ORVANTA_PROGRAM_DIR);

TEST(OldFilmClip, IsAFewSecondsOfVideo)
{
    const test::ProbedFile probed = test::Ffprobe(kClip, true);
    ASSERT_TRUE(probed.ok) << kClip;
    const test::ProbedStream* video = probed.first("video");
    ASSERT_NE(video, nullptr);
    // 75 frames at 25 a second run for three seconds; the looping test below counts on this same
    // number.
    EXPECT_EQ(video->frames, 75);
    EXPECT_NEAR(video->frameRateValue, 25.0, 0.01);
    EXPECT_GE(video->width, 100);
}

TEST(OldFilmClip, FramesDifferAndTheClipLoops)
{
    OldFilmClip clip;
    ASSERT_TRUE(clip.Open(kClip));
    std::set<std::string> distinct;
    Bitmap frame;
    int mostlyLight = 0;
    for (int i = 0; i < 80; ++i) {  // past the 75th frame
        ASSERT_TRUE(clip.NextFrame(frame)) << "frame " << i;
        ASSERT_EQ(frame.bitsPerPixel, 24);
        // The key is the whole pixel buffer, row padding included, so a repeated frame must match
        // byte for byte to add nothing to the set.
        distinct.insert(std::string(frame.pixels.begin(), frame.pixels.end()));
        long sum = 0;
        for (int32_t y = 0; y < frame.height; ++y)
            for (int32_t x = 0; x < frame.rowBytes(); ++x)
                sum += frame.row(y)[x];
        // The mean leaves the row padding out and is a whole-number division, so a frame counts
        // from a mean of 201 up.
        mostlyLight += sum / (static_cast<long>(frame.rowBytes()) * frame.height) > 200 ? 1 : 0;
    }
    // Reads 75 to 79 must repeat frames already in the set; a clip that ended there would fail the
    // NextFrame assertion first.
    EXPECT_EQ(distinct.size(), 75u) << "every frame its own grain, then the first again";
    EXPECT_EQ(mostlyLight, 80) << "a multiply overlay keeps the picture visible";

    OldFilmClip missing;
    EXPECT_FALSE(missing.Open(kClip + ".absent"));
    EXPECT_FALSE(missing.NextFrame(frame));
}

}  // namespace
}  // namespace orvanta
