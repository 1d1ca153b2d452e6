// Phone and camera sources added to the list: a portrait video stored
// sideways with a display matrix is probed at its upright size and aspect
// with an upright thumbnail; an HDR video's thumbnail is tone-mapped.

#include <gtest/gtest.h>

#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "tests/support/picture_fixtures.h"

namespace orvanta {
namespace {

TFormat SourceSizedMp4()
{
    TFormat f;
    f.Ext = ".mp4";
    f.Name = "MP4 H.264 Video";
    f.Width = f.Height = -1;
    f.VideoEncoder = "libx264";
    f.AudioEncoder = "aac";
    return f;
}

// The mean of the thumbnail's bytes in columns [left, right) of rows [top, bottom).
double MeanOf(const Bitmap& b, int left, int top, int right, int bottom)
{
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left * 3; x < right * 3; ++x, ++count)
            sum += b.row(y)[x];
    return count ? sum / count : -1;
}

class PhoneSourceProbe : public ::testing::Test {
protected:
    TaskPtr Probe(const std::string& file) { return probe_.ProbeSourceFile(file, SourceSizedMp4(), 0, 0); }

    test::TempDir dir_;
    TFFDecoder prober_;
    SourceProbe probe_{prober_, PlainMusicPicture()};
};

TEST_F(PhoneSourceProbe, APortraitVideoStoredSidewaysIsProbedUpright)
{
    const std::string stored = test::MakeMp4(dir_, "stored.mp4", 1.0, 642, 362);
    const std::string portrait = dir_.file("portrait.mp4");
    ASSERT_TRUE(test::CopyWithDisplayMatrix(stored, portrait, 90, false, false));
    const TaskPtr t = Probe(portrait);
    ASSERT_TRUE(t) << probe_.LastFailure();
    EXPECT_EQ(t->SourceWidth, 362);
    EXPECT_EQ(t->SourceHeight, 642);
    EXPECT_EQ(t->FrameWidth, 362);
    EXPECT_EQ(t->FrameHeight, 642);
    EXPECT_EQ(t->SourceAspect.substr(0, 6), "0.5638");
    // Upright, the picture is 56 columns in the middle of the 130 x 99 box,
    // black on both sides; lying down it would fill the width.
    ASSERT_TRUE(t->Thumbnail);
    const Bitmap& thumbnail = *t->Thumbnail;
    EXPECT_EQ(MeanOf(thumbnail, 0, 0, 30, kThumbnailHeight), 0.0);
    EXPECT_EQ(MeanOf(thumbnail, 100, 0, kThumbnailWidth, kThumbnailHeight), 0.0);
    EXPECT_GT(MeanOf(thumbnail, 40, 0, 90, kThumbnailHeight), 40.0);
}

TEST_F(PhoneSourceProbe, AnHdrVideosThumbnailIsToneMapped)
{
    for (const char* transfer : {"smpte2084", "arib-std-b67"}) {
        SCOPED_TRACE(transfer);
        const std::string clip = test::MakeHdrClip(dir_, std::string(transfer) + ".mp4", transfer);
        const TaskPtr t = Probe(clip);
        ASSERT_TRUE(t && t->Thumbnail) << probe_.LastFailure();
        // The 426x240 picture fills 130 x 73 between bars 13 rows high; the
        // thumbnail's picture is at 2% of the clip, its first one here.
        const std::string mapped = test::DecodedPicture(clip, "bgr24", std::string(test::kFfmpegToneMap) +
                                                                         ",scale=130:73");
        EXPECT_NEAR(MeanOf(*t->Thumbnail, 0, 14, kThumbnailWidth, 85), test::MeanByte(mapped), 5.0);
    }
}

}  // namespace
}  // namespace orvanta
