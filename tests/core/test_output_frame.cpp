// The frame an output is written at, as the task row shows it: the crop's
// own size at the source's size, a profile's own frame kept, a quarter turn
// at the picture's own size turning the frame, no picture for audio.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output_frame.h"
#include "core/task_record.h"
#include "core/task_row_layout.h"

namespace orvanta {
namespace {

// Each case starts from the same 1280x720 source, applies its edit and checks the frame and the
// row text together, so the two cannot drift apart.
TEST(OutputFrame, IsTheSizeTheOutputIsWrittenAt)
{
    struct Case {
        const char* name;
        int32_t outputW, outputH;
        void (*edit)(TDVDItem&);
        FrameSize expected;
        // The space after the colon is part of the check: it appears when the output follows the
        // source's size and is missing for a profile's own frame and for audio.
        const char* rowText;
    };
    const auto crop976x558 = [](TDVDItem& t) {
        t.CropSet = true;
        // The order is left, right, top, bottom: 1078 - 101 = 977 and 639 - 80 = 559, each brought
        // down to the even 976 and 558.
        t.CropBox = {101, 1078, 80, 639};  // 977 x 559
    };
    const std::vector<Case> cases = {
        {"the source's size", -1, -1, [](TDVDItem&) {}, {1280, 720}, "Resolution: 1280x720"},
        {"a crop at the source's size: its own even size", -1, -1, crop976x558, {976, 558}, "Resolution: 976x558"},
        {"a crop with a profile's frame", 640, 480, crop976x558, {640, 480}, "Resolution:640x480"},
        {"a crop with a profile frame the size of the source", 1280, 720, crop976x558, {1280, 720},
         "Resolution:1280x720"},
        {"a 4:3 label narrows the crop",
         -1, -1,
         [](TDVDItem& t) {
             t.AspectClass = 0;
             t.CropSet = true;
             // The crop is 1120 - 160 = 960 wide and 720 high; the label takes the width to 532
             // and leaves the height alone.
             t.CropBox = {160, 1120, 0, 720};
         },
         {532, 720}, "Resolution: 532x720"},
        {"a quarter turn at the source's size turns the frame", -1, -1, [](TDVDItem& t) { t.Rotation = 90; },
         {720, 1280}, "Resolution: 720x1280"},
        {"a quarter turn in a profile's frame keeps it", 640, 480, [](TDVDItem& t) { t.Rotation = -90; }, {640, 480},
         "Resolution:640x480"},
        {"a quarter turn on a player whose frame is fixed keeps the frame", -1, -1,
         [](TDVDItem& t) {
             // The same turn gave 720x1280 above; only the extension differs here.
             t.Rotation = 90;
             t.OutputExt = ".psp";
         },
         {1280, 720}, "Resolution: 1280x720"},
        {"an audio profile", 0, 0, [](TDVDItem&) {}, {0, 0}, "Resolution:Audio only"},
        {"a source without a picture",
         1280, 720,
         [](TDVDItem& t) {
             // A missing picture outweighs the 1280x720 the profile asks for.
             t.SourceWidth = 0;
             t.SourceHeight = 0;
         },
         {0, 0}, "Resolution:Audio only"},
    };
    for (const Case& c : cases) {
        TDVDItem t;
        t.SourceWidth = 1280;
        t.SourceHeight = 720;
        t.AspectClass = 1;
        t.OutputWidth = c.outputW;
        t.OutputHeight = c.outputH;
        // Runs last so that a case can override the defaults set above.
        c.edit(t);
        EXPECT_EQ(OutputFrame(t), c.expected) << c.name;
        EXPECT_EQ(OutputResolutionText(t), c.rowText) << c.name;
    }
}

TEST(OutputFrame, TheSourcesSizeCountsAsItsOwnOnlyWithoutACrop)
{
    TDVDItem t;
    t.SourceWidth = 320;
    t.SourceHeight = 240;
    t.OutputWidth = 320;
    t.OutputHeight = 240;
    EXPECT_TRUE(SourceSizedOutput(t)) << "as Smart Fit writes it";
    // The numbers still match the source, but with a crop they count as a fixed frame; only -1
    // follows the crop's own size.
    t.CropSet = true;
    EXPECT_FALSE(SourceSizedOutput(t)) << "a frame of its own for the crop";
    t.OutputWidth = -1;
    EXPECT_TRUE(SourceSizedOutput(t));
}

}  // namespace
}  // namespace orvanta
