// Phone and camera videos stored turned or mirrored, with a display matrix
// saying how to show them: the prober, the player and the transcoder show
// and write them upright as the ffmpeg program does, and a stream copy
// keeps the matrix.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/display_orientation.h"
#include "engine/ff_decoder.h"
#include "engine/ff_player.h"
#include "platform/event_loop.h"
#include "tests/engine/test_encoder_support.h"
#include "tests/support/picture_fixtures.h"

extern "C" {
#include <libavutil/display.h>
}

namespace orvanta {
namespace {

using namespace std::chrono_literals;

// Runs clips with a display matrix through the matrix reader, the decoder, the player and the
// encoder, and checks the size and pixels each one gives. One table of turns drives it all: the
// first test hands its rows straight to OrientationOfMatrix, while the fixture builds one clip per
// row, once for the suite. The later tests find those clips by row name and measure them against
// what the ffmpeg program reads or decodes. The clips are shared and only read; converted files go
// to a folder belonging to each test.
struct Turn {
    int clockwise;
    bool hflip, vflip;
    const char* filters;  // what the ffmpeg program puts first in the chain
    // True for turns of 90 and 270 degrees, where 642x362 becomes 362x642; the expected sizes
    // further down are derived from it.
    bool swapsSides;
    // Doubles as the file name of the clip, so it must be unique in the table.
    const char* name;
};

// Every orientation a display matrix can ask for by quarter turns, and
// the filters the ffmpeg program makes pictures upright with.
constexpr Turn kTurns[] = {
    {90, false, false, "transpose=clock", true, "turn90"},
    {180, false, false, "hflip,vflip", false, "turn180"},
    {270, false, false, "transpose=cclock", true, "turn270"},
    {0, true, false, "hflip", false, "mirror"},
    {0, false, true, "vflip", false, "upsideMirror"},
    {90, true, false, "transpose=cclock_flip", true, "turn90mirror"},
    {270, true, false, "transpose=clock_flip", true, "turn270mirror"},
};

TEST(DisplayOrientation, MatrixGivesTheFiltersTheFfmpegProgramUses)
{
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        int32_t matrix[9];
        av_display_rotation_set(matrix, t.clockwise);
        // The flip changes the matrix already there, so it must follow the rotation, which
        // overwrites all nine values. The mirror thus applies after the turn: 90 degrees clockwise
        // and then left to right leaves the top left corner in place, a plain transpose, which
        // ffmpeg calls cclock_flip.
        av_display_matrix_flip(matrix, t.hflip, t.vflip);
        const DisplayOrientation o = OrientationOfMatrix(matrix);
        EXPECT_EQ(o.filters, t.filters);
        EXPECT_EQ(o.swapsSides, t.swapsSides);
    }
    int32_t upright[9];
    av_display_rotation_set(upright, 0);
    EXPECT_EQ(OrientationOfMatrix(upright).filters, "");
    EXPECT_EQ(OrientationOfMatrix(nullptr).filters, "");
    // A matrix that maps the picture onto a point says nothing.
    const int32_t flat[9] = {};
    EXPECT_EQ(OrientationOfMatrix(flat).filters, "");
    // An angle between the quarters turns the picture within its frame.
    int32_t slanted[9];
    av_display_rotation_set(slanted, 30);
    // The rotate filter takes radians, so the degrees are passed on as an expression; 30*PI/180 is
    // about 0.524.
    EXPECT_EQ(OrientationOfMatrix(slanted).filters, "rotate=30*PI/180");
    EXPECT_FALSE(OrientationOfMatrix(slanted).swapsSides);
}

// One 642x362 phone clip stored as it came off the sensor, and a copy of
// it for every orientation of kTurns.
class TurnedClips : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new test::TempDir;
        const std::string stored = test::MakeMp4(*dir_, "stored.mp4", 1.0, 642, 362);
        for (const Turn& t : kTurns)
            ASSERT_TRUE(test::CopyWithDisplayMatrix(stored, Clip(t), t.clockwise, t.hflip, t.vflip)) << t.name;
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string Clip(const Turn& t) { return dir_->file(std::string(t.name) + ".mp4"); }
    static int UprightWidth(const Turn& t) { return t.swapsSides ? 362 : 642; }
    static int UprightHeight(const Turn& t) { return t.swapsSides ? 642 : 362; }

    // Static because googletest makes a new fixture object for each test; valid from
    // SetUpTestSuite to TearDownTestSuite.
    static inline test::TempDir* dir_ = nullptr;
    test::TempDir work_;
};

TEST_F(TurnedClips, FixturesCarryTheirDisplayMatrix)
{
    for (const Turn& t : kTurns) {
        const test::PictureFacts facts = test::ProbePicture(Clip(t));
        EXPECT_TRUE(facts.displayMatrix) << t.name;
        // The stored width stays 642 even for quarter turns: the turn must sit in the matrix, not
        // in the pixels.
        EXPECT_EQ(facts.width, 642) << t.name;
    }
}

TEST_F(TurnedClips, ConvertedOutputsAreUprightWithoutAMatrixAndMatchTheFfmpegProgram)
{
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        // A new runner per clip is needed: waitForEnd returns once a final end event is stored, so
        // a reused one would not wait for the second clip.
        test::EngineRun run;
        const std::string out = work_.file(std::string(t.name) + ".mp4");
        run.convert(Clip(t), "", out, "-c:v libx264 -c:a aac");
        const test::PictureFacts facts = test::ProbePicture(out);
        EXPECT_EQ(facts.width, UprightWidth(t));
        EXPECT_EQ(facts.height, UprightHeight(t));
        // A matrix left on turned pixels would make a player turn them a second time.
        EXPECT_FALSE(facts.displayMatrix) << "a re-encoded picture is upright already";
        // The ffmpeg program turns the source as it decodes it.
        const double difference =
            test::MeanAbsDifference(test::DecodedPicture(out, "gray"), test::DecodedPicture(Clip(t), "gray"));
        // A negative result means the pictures could not be compared, and it would pass the upper
        // limit below.
        EXPECT_GE(difference, 0) << "the pictures differ in size";
        EXPECT_LT(difference, 3.0);
    }
}

TEST_F(TurnedClips, AStreamCopyKeepsTheStoredPictureAndItsMatrix)
{
    // A plain quarter turn and one with a mirror, so both parts of a matrix have to survive the
    // copy.
    for (const Turn& t : {kTurns[0], kTurns[5]}) {
        SCOPED_TRACE(t.name);
        test::EngineRun run;
        const std::string out = work_.file(std::string(t.name) + "_copy.mp4");
        run.convert(Clip(t), "", out, "-c:v copy -c:a copy");
        const test::PictureFacts source = test::ProbePicture(Clip(t));
        const test::PictureFacts copy = test::ProbePicture(out);
        EXPECT_EQ(copy.width, 642);
        EXPECT_EQ(copy.height, 362);
        EXPECT_TRUE(copy.displayMatrix);
        EXPECT_EQ(copy.rotation, source.rotation);
        // Copied packets decode to the very same pixels, so no tolerance is allowed here, unlike
        // after a re-encode.
        EXPECT_EQ(test::MeanAbsDifference(test::DecodedPicture(out, "gray"), test::DecodedPicture(Clip(t), "gray")),
                  0.0);
    }
}

TEST_F(TurnedClips, TheProberReportsAndCopiesUprightPictures)
{
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        TFFDecoder decoder;
        ASSERT_TRUE(decoder.LoadFile(Clip(t))) << decoder.LastError();
        EXPECT_EQ(decoder.FrameWidth(), UprightWidth(t));
        EXPECT_EQ(decoder.FrameHeight(), UprightHeight(t));
        TVideoStreamInfo info;
        ASSERT_TRUE(decoder.GetVideoInfo(info));
        EXPECT_EQ(info.Width, UprightWidth(t));
        // For turn90 this is 362/642, about 0.564; for turn180 it is 642/362, about 1.773.
        EXPECT_NEAR(info.DisplayAspectRatio, double(UprightWidth(t)) / UprightHeight(t), 1e-3);
        const std::string text = decoder.GetInfoText();
        EXPECT_NE(text.find(std::to_string(UprightWidth(t)) + "x" + std::to_string(UprightHeight(t)) + " [SAR 1:1"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("displaymatrix   : stored 642x362"), std::string::npos) << text;

        ASSERT_TRUE(decoder.DecodeFrame(-1)) << decoder.LastError();
        Bitmap picture;
        ASSERT_TRUE(decoder.CopyFrameToBitmap(picture)) << decoder.LastError();
        ASSERT_EQ(picture.width, UprightWidth(t));
        ASSERT_EQ(picture.height, UprightHeight(t));
        const double difference = test::MeanAbsDifference(test::PackedBgr(picture), test::DecodedPicture(Clip(t), "bgr24"));
        EXPECT_GE(difference, 0);
        EXPECT_LT(difference, 4.0);
    }
}

// Records the pictures the player shows into a square area.
class SquareTarget : public PlayerRenderTarget {
public:
    void TargetSize(int& width, int& height) const override { width = height = 200; }
    void Present(std::shared_ptr<const Bitmap> picture) override
    {
        // The lock lets Present and last() be called from different threads.
        std::lock_guard lock(mutex_);
        last_ = std::move(picture);
    }
    std::shared_ptr<const Bitmap> last() const
    {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const Bitmap> last_;
};

TEST_F(TurnedClips, ThePlayerShowsAndHooksUprightPictures)
{
    // SDL's dummy driver lets audio open on a machine without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const Turn& t : {kTurns[0], kTurns[1]}) {
        SCOPED_TRACE(t.name);
        // The loop and the target are declared before the player so that they are destroyed after
        // it.
        EventLoop loop;
        SquareTarget target;
        TFFPlayer player(loop.Poster());
        int hookedWidth = 0, hookedHeight = 0;
        player.OnVideoHook = [&](TPlayerVideoHookInfo& info) {
            hookedWidth = info.Picture->width;
            hookedHeight = info.Picture->height;
        };
        // The hooked sizes are checked as soon as one picture has been shown, so the hook must be
        // on before Open.
        player.SetVideoHook(true);
        ASSERT_TRUE(player.Open(Clip(t), &target, true)) << player.LastError();
        EXPECT_EQ(player.VideoWidth(), UprightWidth(t));
        EXPECT_EQ(player.VideoHeight(), UprightHeight(t));
        const auto guard = std::chrono::steady_clock::now() + 60s;
        loop.RunUntil([&] { return target.last() || std::chrono::steady_clock::now() > guard; }, [] {}, 20ms);
        ASSERT_TRUE(target.last());
        // 362x642 fits a 200 pixel square as 113x200; 642x362 as 200x113.
        EXPECT_EQ(target.last()->width, t.swapsSides ? 113 : 200);
        EXPECT_EQ(target.last()->height, t.swapsSides ? 200 : 113);
        // The hook gets the picture at full upright size, not the one scaled for the target.
        EXPECT_EQ(hookedWidth, UprightWidth(t));
        EXPECT_EQ(hookedHeight, UprightHeight(t));
        player.Stop(true);
    }
}

}  // namespace
}  // namespace orvanta
