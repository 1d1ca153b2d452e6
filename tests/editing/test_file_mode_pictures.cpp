// FileModePictures on a real 30 fps file against the player's 40 ms position
// events: each painted picture is the last one due at its event (none left
// behind it, none ahead of the clock), and the pictures reach the clip's end.

#include <gtest/gtest.h>

#include <set>

#include "editing/file_mode_pictures.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

std::string ThirtyFpsClip(const test::TempDir& dir)
{
    const std::string clip = dir.file("thirty.mp4");
    // An odd width, as phones write them; a key frame only at the start.
    EXPECT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=174x98:rate=30:duration=2", "-c:v", "libx264",
                              "-preset", "ultrafast", "-g", "600", "-pix_fmt", "yuv420p", clip}));
    return clip;
}

TEST(FileModePictures, EachEventShowsTheLastPictureDueAndTheEndIsReached)
{
    test::TempDir dir;
    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(ThirtyFpsClip(dir)));
    FileModePictures pictures(decoder);

    constexpr int64_t kFrameUs = 33333;
    int painted = 0;
    int64_t lastShown = -1;
    for (int64_t position = 0; position <= 2200000; position += 40000) {
        if (!pictures.FollowClock(position))
            continue;
        ++painted;
        // The first picture at or after the clock: no picture due is left
        // undecoded behind it (until the clip's last one).
        const int64_t shown = pictures.PictureTime();
        EXPECT_LT(shown, position + kFrameUs) << "ahead at " << position;
        if (position < 2000000 - kFrameUs) {
            EXPECT_GE(shown + 1000, position) << "left behind at " << position;
        }
        EXPECT_GT(shown, lastShown) << "at " << position;
        lastShown = shown;
        Bitmap picture;
        ASSERT_TRUE(pictures.CopyPicture(picture));
        EXPECT_EQ(picture.width, 174);
        EXPECT_EQ(picture.height, 98);
    }
    EXPECT_GE(lastShown, 2000000 - 2 * kFrameUs);
    EXPECT_GE(painted, 45);  // 50 events within the clip, each one due
}

// At the interval the window asks the player for, every picture of the
// clip is shown once (at 40 ms, five in six).
TEST(FileModePictures, AtItsOwnIntervalEveryPictureIsShown)
{
    test::TempDir dir;
    TFFDecoder decoder;
    ASSERT_TRUE(decoder.LoadFile(ThirtyFpsClip(dir)));
    FileModePictures pictures(decoder);
    const int interval = pictures.PositionInterval();
    std::set<int64_t> shown;
    for (int64_t position = 0; position <= 2100000; position += interval * 1000)
        if (pictures.FollowClock(position))
            shown.insert(pictures.PictureTime());
    EXPECT_EQ(shown.size(), 60u) << "at " << interval << " ms";
}

}  // namespace
}  // namespace orvanta
