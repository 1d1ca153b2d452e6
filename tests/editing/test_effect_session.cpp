// The effects window's working state: the twelve buttons, which show
// pressed on opening, the region's opening place and what OK stores.
#include <gtest/gtest.h>

#include "core/task_record.h"
#include "editing/effect_session.h"
#include "editing/preview_playback.h"

namespace orvanta {
namespace {

// Checks the effect buttons both as plain functions from values to button states and back, and
// through an EffectSession, which is loaded from a task and given a picture before its buttons,
// region or preview are used. The session tests press buttons, then read the values, the picture
// from Preview or the task after Store. Only() builds the expected one-button state, so a second
// pressed button fails the comparison too.
EffectButtonStates Only(int button)
{
    EffectButtonStates s{};
    s[static_cast<size_t>(button)] = true;
    return s;
}

TEST(EffectSession, OpeningShowsTheTasksEffectPressed)
{
    const struct {
        const char* what;
        EffectValues values;
        int pressed;
    } cases[] = {
        {"nothing", {}, 0},
        {"grayscale", {.Saturation = -255}, 3},
        {"bright", {.Saturation = 125}, 4},
        {"darken", {.Lightness = -80}, 2},
        {"highlight", {.Lightness = 60}, 1},
        {"pencil", {.Pencil = true}, 5},
        {"old film", {.OldFilm = 10}, 11},
        {"only a contrast, which no button sets", {.Contrast = 40}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonStatesFor(c.values), Only(c.pressed)) << c.what;
}

TEST(EffectSession, EachButtonSetsItsEffectAloneAndReleasingClearsIt)
{
    EffectValues v;
    v.RedShift = 9;  // kept from elsewhere: turned off by any effect
    // Pressing replaces the whole set of values instead of adding to it: RedShift goes when Blur
    // comes, and Blur goes when Mosaic comes.
    v = PressEffectButton(v, 6, true);
    EXPECT_EQ(v, (EffectValues{.Blur = 2}));
    v = PressEffectButton(v, 10, true);
    EXPECT_EQ(v, (EffectValues{.Mosaic = 20}));
    v = PressEffectButton(v, 10, false);
    EXPECT_FALSE(v.Any());
    v = PressEffectButton({.Lightness = 60, .Contrast = 150, .Noise = 0}, 1, false);
    EXPECT_EQ(v, EffectValues{}) << "Highlight released also clears the contrast";
    EXPECT_EQ(PressEffectButton({.Noise = 30, .BlueShift = 4}, 0, true), EffectValues{});
}

TEST(EffectSession, ReleasingTheOnlyPressedEffectLeavesNoneUp)
{
    TDVDItem task;
    EffectSession s;
    s.Load(task);
    s.Shown().Set(Bitmap(320, 240));
    EXPECT_EQ(s.Buttons(), Only(0));
    s.Button(9, true);
    EXPECT_EQ(s.Buttons(), Only(9));
    EXPECT_EQ(s.Values().Noise, 30);
    s.Button(9, false);
    // No button is pressed now, not even 0, although a task with the same empty values opens with
    // 0 pressed. Button states therefore can't be worked out from the values alone.
    EXPECT_EQ(s.Buttons(), EffectButtonStates{});
    EXPECT_FALSE(s.Values().Any());
    EXPECT_TRUE(s.Changed());
    s.Button(0, true);
    EXPECT_EQ(s.Buttons(), Only(0));
}

TEST(EffectSession, TheRegionReopensWhereItWasLeftUnlessItIsEmptyOrOutside)
{
    EffectSession s;
    TDVDItem task;
    s.Load(task);
    s.Shown().Set(Bitmap(320, 240));  // shown at (0,0)-(440,330)
    s.Button(3, true);
    const ViewFrame region{44, 33, 220, 165};
    s.Store(region, task);
    EXPECT_EQ(task.Saturation, -255);
    // Store scales view edges to source pixels by 320/440: 44 becomes 32, 33 becomes 24, 220
    // becomes 160, 165 becomes 120. The last two are edges, not a width and height.
    EXPECT_EQ(task.EffectLeft, 32);
    EXPECT_EQ(task.EffectTop, 24);
    EXPECT_EQ(task.EffectRight, 160);
    EXPECT_EQ(task.EffectBottom, 120);
    EXPECT_EQ(RoundedFrame(s.OpeningFrame(task)), (PixelRect{44, 33, 220, 165}));

    const int32_t right = task.EffectRight;
    task.EffectRight = task.EffectLeft;  // no width
    EXPECT_EQ(RoundedFrame(s.OpeningFrame(task)), (PixelRect{0, 0, 440, 330}));
    task.EffectRight = 500;  // beyond the picture's right edge (440 x 320/440 = 320)
    EXPECT_EQ(RoundedFrame(s.OpeningFrame(task)), (PixelRect{0, 0, 440, 330}));
    // The right edge is put back first, so the negative top alone causes the fallback to the whole
    // picture.
    task.EffectRight = right;
    task.EffectTop = -1;
    EXPECT_EQ(RoundedFrame(s.OpeningFrame(task)), (PixelRect{0, 0, 440, 330}));
}

TEST(EffectSession, ThePreviewChangesOnlyTheRegion)
{
    EffectSession s;
    TDVDItem task;
    s.Load(task);
    Bitmap picture(40, 30);
    for (auto& byte : picture.pixels)
        byte = 200;
    s.Shown().Set(picture);
    s.Button(2, true);  // Darken
    EffectChain chain;
    // The left half of the view: the left 20 source columns.
    const Bitmap shown = s.Preview(chain, {0, 0, 220, 330});
    // The view shows this picture 11 times enlarged, so x 220 is source column 20: column 5 lies
    // inside the region, column 30 outside. Each pixel takes three bytes.
    EXPECT_LT(shown.row(10)[5 * 3], 200);
    EXPECT_EQ(shown.row(10)[30 * 3], 200);
    s.Button(2, false);
    EXPECT_EQ(s.Preview(chain, {0, 0, 220, 330}).pixels, picture.pixels);
}

}  // namespace
}  // namespace orvanta
