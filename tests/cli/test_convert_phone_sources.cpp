// orvanta-cli converting what phones and cameras record: portrait videos
// stored sideways with a display matrix, quarter turns asked with --rotate,
// and HDR video, checked with ffprobe and against the ffmpeg program's own
// pictures.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/cli/cli_home.h"
#include "tests/support/picture_fixtures.h"

namespace orvanta {
namespace {

using test::CliHome;
using test::PictureFacts;
using test::ProbePicture;

// The index of the first shipped profile writing ext with videoEncoder, as
// "profiles" lists them.
std::string ProfileOf(const CliHome& home, const std::string& ext, const std::string& videoEncoder)
{
    std::istringstream lines(home.Run({"profiles"}).out);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\t" + ext + "\t") != std::string::npos &&
            line.find("\t" + videoEncoder + "/") != std::string::npos)
            return line.substr(0, line.find('\t'));
    ADD_FAILURE() << "no " << ext << " profile with " << videoEncoder;
    return {};
}

// How far an output's first picture is from the ffmpeg program's reading of
// the source, through filters; -1 when their sizes differ.
double DistanceFromFfmpeg(const std::string& output, const std::string& source, const std::string& filters = {})
{
    return test::MeanAbsDifference(test::DecodedPicture(output, "gray"),
                                   test::DecodedPicture(source, "gray", filters));
}

class PhoneSources : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new test::TempDir;
        const std::string stored = test::MakeMp4(*dir_, "stored.mp4", 1.0, 642, 362);
        ASSERT_TRUE(test::CopyWithDisplayMatrix(stored, Portrait(), 90, false, false));
        test::MakeMp4(*dir_, "wide.mp4", 1.0, 320, 180);
        test::MakeHdrClip(*dir_, "pq.mp4", "smpte2084");
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Portrait() { return dir_->file("portrait.mp4"); }
    static std::string Wide() { return dir_->file("wide.mp4"); }
    static std::string Pq() { return dir_->file("pq.mp4"); }
    std::string Convert(const std::string& profile, const std::vector<std::string>& extra, const std::string& source)
    {
        return home_.ConvertOne(profile, home_.Folder(), extra, source);
    }

    static inline test::TempDir* dir_ = nullptr;
    CliHome home_;
};

TEST_F(PhoneSources, ProbeShowsAPortraitVideoUpright)
{
    const std::string out = home_.Run({"probe", Portrait()}).out;
    EXPECT_NE(out.find("SourceWidth:        362"), std::string::npos) << out;
    EXPECT_NE(out.find("SourceHeight:       642"), std::string::npos) << out;
    EXPECT_NE(out.find("362x642 [SAR 1:1 DAR 181:321]"), std::string::npos) << out;
}

TEST_F(PhoneSources, APortraitVideoIsWrittenUprightOrCopiedWithItsMatrix)
{
    // Another codec: re-encoded upright, the matrix gone.
    const std::string encoded = Convert(ProfileOf(home_, ".mp4", "mpeg4"), {}, Portrait());
    const PictureFacts e = ProbePicture(encoded);
    EXPECT_EQ(e.width, 362);
    EXPECT_EQ(e.height, 642);
    EXPECT_FALSE(e.displayMatrix);
    const double distance = DistanceFromFfmpeg(encoded, Portrait());
    EXPECT_GE(distance, 0);
    EXPECT_LT(distance, 6.0);

    // The source's own codec at its size: copied as stored, matrix and all.
    const std::string copied = Convert(ProfileOf(home_, ".mp4", "libx264"), {}, Portrait());
    const PictureFacts c = ProbePicture(copied);
    EXPECT_EQ(c.width, 642);
    EXPECT_EQ(c.height, 362);
    EXPECT_TRUE(c.displayMatrix);
    EXPECT_EQ(c.rotation, ProbePicture(Portrait()).rotation);
}

TEST_F(PhoneSources, ACropOfAPortraitVideoIsInUprightPixels)
{
    // The top half of the upright picture.
    const std::string out = Convert(ProfileOf(home_, ".mp4", "mpeg4"), {"--crop", "0,0,362,322"}, Portrait());
    const PictureFacts f = ProbePicture(out);
    EXPECT_EQ(f.width, 362);
    EXPECT_EQ(f.height, 322);
    const double distance = DistanceFromFfmpeg(out, Portrait(), "crop=362:322:0:0");
    EXPECT_GE(distance, 0);
    EXPECT_LT(distance, 6.0);
}

TEST_F(PhoneSources, AQuarterTurnAtTheSourceSizeTurnsTheFrame)
{
    const std::string profile = ProfileOf(home_, ".mp4", "mpeg4");
    for (const char* degrees : {"90", "270"}) {
        SCOPED_TRACE(degrees);
        const std::string out = Convert(profile, {"--rotate", degrees}, Wide());
        const PictureFacts f = ProbePicture(out);
        EXPECT_EQ(f.width, 180);
        EXPECT_EQ(f.height, 320);
        const double distance =
            DistanceFromFfmpeg(out, Wide(), std::string(degrees) == "90" ? "transpose=clock" : "transpose=cclock");
        EXPECT_GE(distance, 0);
        EXPECT_LT(distance, 6.0);
    }
}

TEST_F(PhoneSources, AQuarterTurnInAFixedFrameIsBoxedIntoIt)
{
    const std::string out = Convert(ProfileOf(home_, ".3gp", "h263"), {"--rotate", "90"}, Wide());
    const PictureFacts f = ProbePicture(out);
    EXPECT_EQ(f.width, 176);
    EXPECT_EQ(f.height, 144);
    // Bars on the left and the right of the standing picture.
    const std::string luma = test::DecodedPicture(out, "gray");
    ASSERT_EQ(luma.size(), 176u * 144u);
    double edge = 0, middle = 0;
    for (int y = 0; y < 144; ++y) {
        for (int x = 0; x < 20; ++x)
            edge += static_cast<unsigned char>(luma[size_t(y * 176 + x)]);
        for (int x = 78; x < 98; ++x)
            middle += static_cast<unsigned char>(luma[size_t(y * 176 + x)]);
    }
    EXPECT_LT(edge / (20 * 144), 24.0);
    EXPECT_GT(middle / (20 * 144), 40.0);
}

TEST_F(PhoneSources, AnHdrVideoIsToneMappedForEightBitProfilesAndKeptForHevc)
{
    const std::string sdr = Convert(ProfileOf(home_, ".mp4", "libx264"), {}, Pq());
    const PictureFacts s = ProbePicture(sdr);
    EXPECT_EQ(s.pixelFormat, "yuv420p");
    EXPECT_EQ(s.transfer, "bt709");
    EXPECT_EQ(s.primaries, "bt709");
    EXPECT_NEAR(test::MeanByte(test::DecodedPicture(sdr, "gray")),
                test::MeanByte(test::DecodedPicture(Pq(), "gray", test::kFfmpegToneMap)), 1.5);

    // A crop makes the HEVC profile encode rather than copy; it keeps PQ.
    const std::string hdr = Convert(ProfileOf(home_, ".mp4", "libx265"), {"--crop", "0,0,426,200"}, Pq());
    const PictureFacts h = ProbePicture(hdr);
    EXPECT_EQ(h.pixelFormat, "yuv420p10le");
    EXPECT_EQ(h.transfer, "smpte2084");
    EXPECT_EQ(h.primaries, "bt2020");
}

}  // namespace
}  // namespace orvanta
