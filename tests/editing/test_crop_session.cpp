// The crop window's working state: opening from the task, the user's steps,
// Reset, and what OK stores.
#include <gtest/gtest.h>

#include "core/task_record.h"
#include "editing/crop_session.h"
#include "editing/preview_playback.h"

namespace orvanta {
namespace {

// A 320x240 picture shown at (0,0)-(440,330): 320/440 source pixels per
// view pixel.
CropSession Opened(const TDVDItem& task)
{
    CropSession s;
    // Load takes the settings from the task. The scale comes from the picture, so a session
    // without one cannot turn a frame into a crop.
    s.Load(task);
    s.Shown().Set(Bitmap(320, 240));
    return s;
}

TEST(CropSession, OkWithoutTouchingTheFrameStoresTheWholeFrame)
{
    TDVDItem task;
    CropSession s = Opened(task);
    const ViewFrame frame = s.OpeningFrame(task);
    s.Store(frame, task);
    EXPECT_FALSE(task.CropSet);
    EXPECT_EQ(task.CropLeft, 0);
    EXPECT_EQ(task.CropTop, 0);
    EXPECT_EQ(task.CropRight, 320);
    EXPECT_EQ(task.CropBottom, 240);
    // The frame is kept in view pixels beside the crop in source pixels: 440 x 320 / 440 = 320 for
    // the right edge.
    EXPECT_EQ(task.CropViewRight, 440);
    EXPECT_DOUBLE_EQ(task.CropScaleX, 320.0 / 440.0);
    EXPECT_FALSE(s.Changed());
}

TEST(CropSession, AMovedFrameCropsAndReopensWhereItWasLeft)
{
    TDVDItem task;
    CropSession s = Opened(task);
    s.FrameMoved();
    EXPECT_TRUE(s.CropActive());
    EXPECT_TRUE(s.ResetEnabled());
    const ViewFrame half{0, 0, 220, 165};
    s.Store(half, task);
    EXPECT_TRUE(task.CropSet);
    // 220 x 320 / 440 = 160 and 165 x 240 / 330 = 120, stored as left, right, top, bottom.
    EXPECT_EQ(task.CropBox, (std::array<int32_t, 4>{0, 160, 0, 120}));
    EXPECT_EQ(s.Preview(half).width, 160) << "the right view shows the kept rectangle";

    CropSession again = Opened(task);
    const ViewFrame reopened = again.OpeningFrame(task);
    EXPECT_EQ(RoundedFrame(reopened), (PixelRect{0, 0, 220, 165}));
    // A stored crop makes the new session active at once, but only steps taken in this session
    // count as a change.
    EXPECT_TRUE(again.CropActive());
    EXPECT_FALSE(again.Changed());
}

TEST(CropSession, TurnsAreCountedNotReducedAndFlipsToggle)
{
    TDVDItem task;
    CropSession s = Opened(task);
    for (int i = 0; i < 5; ++i)
        s.RotateRight();
    // Five right, one left and one more right leave five turns: 5 x 90 = 450.
    s.RotateLeft();
    s.RotateRight();
    s.FlipHorizontal();
    s.FlipVertical();
    s.FlipVertical();
    s.Store(s.OpeningFrame(task), task);
    EXPECT_EQ(task.Rotation, 450);
    EXPECT_TRUE(task.FlipHorizontal);
    EXPECT_FALSE(task.FlipVertical);
    EXPECT_FALSE(task.CropSet) << "flips and turns crop nothing";
}

TEST(CropSession, ResetAfterMovingTheFrameStoresNoCrop)
{
    TDVDItem task;
    CropSession s = Opened(task);
    s.FrameMoved();
    s.RotateRight();
    s.FlipHorizontal();
    // Reset returns the whole frame, and the caller has to pass that frame on to Store.
    const ViewFrame whole = s.Reset();
    EXPECT_FALSE(s.ResetEnabled());
    EXPECT_TRUE(s.Changed()) << "Reset leaves the changed flag";
    EXPECT_TRUE(s.CropActive()) << "and the crop-active flag";
    s.Store(whole, task);
    // The crop-active flag does not decide this: the rectangle equals the whole picture, so no
    // crop is stored.
    EXPECT_FALSE(task.CropSet);
    EXPECT_EQ(task.Rotation, 0);
    EXPECT_FALSE(task.FlipHorizontal);
}

TEST(CropSession, WithoutAPictureOkKeepsTheStoredCrop)
{
    TDVDItem task;
    task.CropSet = true;
    task.CropBox = {10, 100, 20, 80};
    task.CropLeft = 10;
    task.CropRight = 100;
    // Opened is not used here because it would set a picture.
    CropSession s;
    s.Load(task);
    s.RotateRight();
    // The empty frame must not replace the stored box, while the turn is stored all the same.
    s.Store({}, task);
    EXPECT_TRUE(task.CropSet);
    EXPECT_EQ(task.CropBox, (std::array<int32_t, 4>{10, 100, 20, 80}));
    EXPECT_EQ(task.Rotation, 90);
}

}  // namespace
}  // namespace orvanta
