// What the crop and effects windows share: the picture's place in a view,
// the slider's arithmetic, the opening checks, and the preview decoder's
// playback (every second picture, the end of the stream).
#include <gtest/gtest.h>

#include "editing/preview_playback.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

TEST(PreviewPlayback, PicturesAreFittedAndCentredInTheView)
{
    const struct {
        int w, h;
        PixelRect place;
    } cases[] = {
        {320, 240, {0, 0, 440, 330}},     // 4:3 fills the 4:3 view, scaled up
        {160, 90, {0, 41, 440, 289}},     // 16:9: bars above and below
        {100, 200, {137, 0, 302, 330}},   // upright: bars at the sides
        {0, 240, {}},                     // no picture
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittedPicture(c.w, c.h), c.place) << c.w << "x" << c.h;
}

TEST(PreviewPlayback, DurationsUnderHalfASecondCannotBeEdited)
{
    // Rounded to whole seconds, halves to even: 0.5 s rounds to 0.
    EXPECT_TRUE(TooShortToEdit(0));
    EXPECT_TRUE(TooShortToEdit(400000));
    EXPECT_TRUE(TooShortToEdit(500000));
    EXPECT_FALSE(TooShortToEdit(500001));
    EXPECT_FALSE(TooShortToEdit(1500000));
}

TEST(PreviewPlayback, PlayNeedsADurationFromTheTextOrTheStream)
{
    const std::string text = "File Name: a.mp4\r\nDuration: 00:00:03.040, start: 0.000000, bitrate: 90 kb/s\r\n";
    EXPECT_TRUE(PlaybackPossible(text, -1));
    EXPECT_TRUE(PlaybackPossible("File Name: a.mp4\r\n", 2000000)) << "no Duration: entry, the stream's counts";
    EXPECT_FALSE(PlaybackPossible("Duration: 00:00:00.400, start: 0\r\n", 400000));
    EXPECT_FALSE(PlaybackPossible("", -1));
}

TEST(PreviewPlayback, SliderPositionsAndSeekTimes)
{
    const int64_t duration = 8470000;  // 10 ms per slider pixel
    EXPECT_EQ(KnobLeftFor(0, duration), 19);
    EXPECT_EQ(KnobLeftFor(1000000, duration), 19 + 100);
    EXPECT_EQ(KnobLeftFor(duration, duration), 866);
    EXPECT_EQ(KnobLeftFor(duration * 2, duration), 866) << "never beyond the end";
    EXPECT_EQ(DraggedKnobLeft(30, -50), 19);
    EXPECT_EQ(DraggedKnobLeft(860, 50), 866);
    EXPECT_EQ(DraggedKnobLeft(100, 7), 107);
    EXPECT_EQ(SeekTimeForFill(0, duration), 0);
    EXPECT_EQ(SeekTimeForFill(100, duration), 1000000);
    EXPECT_EQ(SeekTimeForFill(847, duration), duration);
}

TEST(PreviewPlayback, TicksShowEverySecondPictureAndEndAtTheStreamsEnd)
{
    test::TempDir dir;
    // Ten pictures at 10 fps.
    const std::string clip = dir.file("ten.mp4");
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=1", "-c:v", "libx264",
                              "-preset", "ultrafast", "-bf", "0", clip}));
    PreviewSource source;
    ASSERT_TRUE(source.Open(clip));
    std::vector<int64_t> times;
    Bitmap frame;
    PreviewSource::Tick tick;
    while ((tick = source.PlaybackTick(frame)) == PreviewSource::Tick::Shown) {
        EXPECT_EQ(frame.width, 64);
        times.push_back(source.PictureTime());
        ASSERT_LT(times.size(), 20u);
    }
    EXPECT_EQ(tick, PreviewSource::Tick::Ended);
    // Two pictures a tick: the second of each pair is the one whose time shows.
    ASSERT_EQ(times.size(), 5u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(static_cast<double>(times[i]), 100000.0 * static_cast<double>(2 * i + 1), 1000) << i;
    ASSERT_TRUE(source.Seek(0));
    EXPECT_TRUE(source.NextPicture(frame));
    EXPECT_TRUE(source.CanPlay());
}

TEST(PreviewPlayback, AFileWithoutPicturesDoesNotOpen)
{
    test::TempDir dir;
    EXPECT_FALSE(PreviewSource().Open(test::MakeWav(dir)));
    EXPECT_FALSE(PreviewSource().Open(dir.file("missing.mp4")));
}

}  // namespace
}  // namespace orvanta
