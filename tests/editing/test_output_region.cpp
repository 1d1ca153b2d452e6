// The effect region, given in source pixels, mapped into output frames
// through the crop, the flips, the turn and the place the command builder
// gave the picture in the frame.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/task_record.h"
#include "editing/output_region.h"

namespace orvanta {
namespace {

using Edges = std::array<int, 4>;

Edges EdgesOf(EffectRegion r)
{
    return {r.left, r.top, r.right, r.bottom};
}

TDVDItem Source320x240(Edges region)
{
    TDVDItem task;
    task.SourceWidth = 320;
    task.SourceHeight = 240;
    task.EffectLeft = region[0];
    task.EffectTop = region[1];
    task.EffectRight = region[2];
    task.EffectBottom = region[3];
    return task;
}

TEST(OutputRegion, FollowsEveryEdit)
{
    struct Case {
        const char* name;
        Edges region;  // source pixels
        void (*edit)(TDVDItem&);
        int frameW, frameH;
        Edges expected;
    };
    const std::vector<Case> cases = {
        {"unchanged", {80, 60, 160, 120}, [](TDVDItem&) {}, 320, 240, {80, 60, 160, 120}},
        {"scaled with the frame", {80, 60, 160, 120}, [](TDVDItem&) {}, 160, 120, {40, 30, 80, 60}},
        {"from the crop origin",
         {80, 60, 160, 120},
         [](TDVDItem& t) {
             t.CropSet = true;
             t.CropBox = {100, 260, 40, 160};  // left, right, top, bottom: 160x120 shown
         },
         160, 120, {0, 20, 60, 80}},
        {"cropped away",
         {80, 60, 160, 120},
         [](TDVDItem& t) {
             t.CropSet = true;
             t.CropBox = {200, 320, 0, 240};
         },
         120, 240, {0, 0, 0, 0}},
        {"mirrored left to right", {0, 0, 80, 60}, [](TDVDItem& t) { t.FlipHorizontal = true; }, 320, 240,
         {240, 0, 320, 60}},
        {"mirrored top to bottom", {0, 0, 80, 60}, [](TDVDItem& t) { t.FlipVertical = true; }, 320, 240,
         {0, 180, 80, 240}},
        // The left half of the source becomes the right half.
        {"half turn", {0, 0, 160, 240}, [](TDVDItem& t) { t.Rotation = -180; }, 320, 240, {160, 0, 320, 240}},
        // A quarter turn clockwise takes the top left corner to the top
        // right, inside the box where the turned picture was fitted: a
        // 240x320 picture at 180x240, 70 pixels from the left.
        {"quarter turn into its box",
         {0, 0, 160, 120},
         [](TDVDItem& t) {
             t.Rotation = 450;
             t.OutputPictureBox = {70.0 / 320, 0, 250.0 / 320, 1};
         },
         320, 240, {160, 0, 250, 120}},
        {"quarter turn anticlockwise", {0, 0, 160, 120}, [](TDVDItem& t) { t.Rotation = 270; }, 240, 320,
         {0, 160, 120, 320}},
        {"flip, then turn",
         {0, 0, 160, 120},
         [](TDVDItem& t) {
             t.FlipHorizontal = true;
             t.Rotation = 90;
         },
         240, 320, {120, 160, 240, 320}},
        {"crop, turn and a letter-box",
         {100, 40, 180, 100},  // the crop's left half
         [](TDVDItem& t) {
             t.CropSet = true;
             t.CropBox = {100, 260, 40, 160};
             t.Rotation = 180;
             t.OutputPictureBox = {0, 0.125, 1, 0.875};
         },
         640, 480, {320, 240, 640, 420}},
    };
    for (const Case& c : cases) {
        TDVDItem task = Source320x240(c.region);
        c.edit(task);
        EXPECT_EQ(EdgesOf(OutputRegion(task, c.frameW, c.frameH)), c.expected) << c.name;
    }
}

TEST(OutputRegion, NoRegionIsTheWholeFrame)
{
    TDVDItem task = Source320x240({80, 60, 80, 120});
    task.Rotation = 90;
    task.CropSet = true;
    task.CropBox = {0, 160, 0, 240};
    EXPECT_EQ(EdgesOf(OutputRegion(task, 160, 120)), (Edges{0, 0, 160, 120}));
}

}  // namespace
}  // namespace orvanta
