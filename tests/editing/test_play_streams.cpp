// The preview player's stream numbers from a task's track items, and the
// window's arithmetic: fitting the picture, the volume knob, the slider and
// the file mode's catching up.

#include <gtest/gtest.h>

#include <functional>

#include "editing/play_rules.h"
#include "editing/play_streams.h"

namespace orvanta {
namespace {

TEST(TrackItemNumber, ReadsTheLastTwoCharactersWithoutTheirComma)
{
    EXPECT_EQ(TrackItemNumber("English aac, 48000 Hz, stereo,1"), 1);
    EXPECT_EQ(TrackItemNumber("Commentary,12"), 12);
    EXPECT_EQ(TrackItemNumber("Default, 3"), 3);
    EXPECT_FALSE(TrackItemNumber("None"));
    EXPECT_FALSE(TrackItemNumber("Add subtitle"));
    EXPECT_FALSE(TrackItemNumber(""));
}

struct StreamCase {
    const char* name;
    std::vector<std::string> audio;
    int audioIndex;
    std::vector<std::string> subtitles;
    int subtitleIndex;
    int wantAudio;
    int wantSubtitle;
    std::optional<bool> wantHook;
};

TEST(ChoosePlayStreams, MovesFileStreamNumbersToThePlayersCount)
{
    const std::vector<StreamCase> cases = {
        // Video 0, audio 1: no subtitles, the audio number stays.
        {"plain", {" aac, 44100 Hz, stereo,1"}, 0, {"None", "Add subtitle"}, 0, 1, -1, false},
        // Video 0, audio 1 and 2, subtitle 3: subtitles after the audio; the
        // subtitle counts among the streams that are not audio.
        {"mkv second audio",
         {"English aac, 48000 Hz, stereo,1", "French aac, 44100 Hz, stereo,2"},
         1,
         {"None", "English,3", "Add subtitle"},
         1,
         2,
         1,
         std::nullopt},
        // Video 0, subtitle 1, audio 2: the audio counts among the streams
        // that are not subtitles.
        {"subtitle first", {" aac, 48000 Hz, stereo,2"}, 0, {"None", "Default,1", "Add subtitle"}, 2, 1, -1, true},
        {"no audio", {"None"}, 0, {"None", "Add subtitle"}, 0, -1, -1, false},
        {"audio number unreadable", {"broken"}, 0, {"None", "Add subtitle"}, 0, 1, -1, false},
        {"index out of range", {" aac,1"}, 5, {"None"}, 9, -1, -1, false},
    };
    for (const StreamCase& c : cases) {
        TDVDItem task;
        task.AudioTracks = c.audio;
        task.AudioTrackIndex = c.audioIndex;
        task.SubtitleTracks = c.subtitles;
        task.SubtitleIndex = c.subtitleIndex;
        const PlayStreams streams = ChoosePlayStreams(task);
        EXPECT_EQ(streams.audio, c.wantAudio) << c.name;
        EXPECT_EQ(streams.subtitle, c.wantSubtitle) << c.name;
        EXPECT_EQ(streams.videoHook, c.wantHook) << c.name;
    }
}

TEST(FitPictureInto, KeepsTheAspectWithEqualMargins)
{
    // Wider than the area: full width, bars above and below.
    PlayRect r = FitPictureInto(1920, 1080, 689, 401);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.width, 689);
    EXPECT_EQ(r.top, 7);  // round((401 - 1080 / (1920 / 689)) / 2)
    EXPECT_EQ(r.top * 2 + r.height, 401);
    // Taller: full height, bars left and right.
    r = FitPictureInto(320, 240, 689, 401);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.height, 401);
    EXPECT_EQ(r.left, 77);  // round((689 - 320 / (240 / 401)) / 2)
    EXPECT_EQ(r.left * 2 + r.width, 689);
}

TEST(VolumeKnob, MapsItsTravelOntoTheMixingVolume)
{
    EXPECT_EQ(KnobLeftForVolume(128, 456), 456 + 54);
    EXPECT_EQ(KnobLeftForVolume(0, 456), 456);
    EXPECT_EQ(KnobLeftForVolume(64, 456), 483);
    EXPECT_EQ(VolumeForFill(54), 128);
    EXPECT_EQ(VolumeForFill(27), 64);
    EXPECT_EQ(VolumeForFill(0), 0);
    EXPECT_EQ(ClampKnobLeft(400, 456), 456);
    EXPECT_EQ(ClampKnobLeft(600, 456), 510);
}

TEST(SeekSlider, ValuesAndPositions)
{
    EXPECT_EQ(SeekValueFor(5000000, 10000000), 500);
    EXPECT_EQ(SeekValueFor(9999999, 10000000), 999);  // integer division
    EXPECT_EQ(SeekValueFor(20000000, 10000000), 1000);
    EXPECT_EQ(SeekValueFor(5, 0), 0);
    EXPECT_EQ(SeekPositionFor(250, 8000000), 2000000);
    EXPECT_EQ(SeekProgressWidth(500, 689), 329);
    EXPECT_EQ(SeekProgressWidth(1000, 20), 0);
}

TEST(FileModeStep, CatchesUpWithoutPaintingWhenMoreThanASecondBehind)
{
    EXPECT_EQ(FileModeStepFor(2500000, 1000000), FileModeStep::CatchUp);
    EXPECT_EQ(FileModeStepFor(2000000, 1000000), FileModeStep::Paint);  // exactly one second: painted
    EXPECT_EQ(FileModeStepFor(1040000, 1000000), FileModeStep::Paint);
    EXPECT_EQ(FileModeStepFor(1000000, 1000000), FileModeStep::Wait);
    EXPECT_EQ(FileModeStepFor(900000, 1000000), FileModeStep::Wait);
}

// A decoder whose frames are frameUs apart, from 0; the last at endUs.
struct SteppedDecoder {
    int64_t frameUs;
    int64_t endUs;
    int decoded = 0;
    std::function<bool(int64_t&)> next()
    {
        return [this](int64_t& t) {
            if (t + frameUs > endUs)
                return false;
            t += frameUs;
            ++decoded;
            return true;
        };
    }
};

TEST(FileModeStep, EachEventDecodesUpToThePositionAndPaintsOnlyWhenCaughtUp)
{
    struct Case {
        const char* what;
        int64_t frameUs, position, last;
        int decoded;
        bool paint;
    } cases[] = {
        {"due: decoded up to it and painted", 20000, 1040000, 1000000, 2, true},
        {"not yet due", 20000, 1000000, 1000000, 0, false},
        {"far behind: a bounded catch-up, nothing painted", 33333, 9000000, 0, kFileModeFramesPerEvent, false},
        {"just over a second behind: caught up and painted", 140000, 1200000, 100000, 8, true},
        {"at the file's end: nothing decodes, nothing painted", 33333, 12500000, 11990000, 0, false},
    };
    for (const Case& c : cases) {
        SteppedDecoder decoder{c.frameUs, 12000000};
        EXPECT_EQ(FileModeDecodeUpTo(c.position, c.last, decoder.next()), c.paint) << c.what;
        EXPECT_EQ(decoder.decoded, c.decoded) << c.what;
    }
}

// 30 fps pictures against 25 position events a second (the player's 40 ms
// interval): every event paints, the picture never falls a second behind
// and it reaches the clip's end (it once stood still 4.5 s in).
TEST(FileModeStep, ThirtyFramesASecondKeepUpWithTwentyFiveEvents)
{
    SteppedDecoder decoder{33333, 12000000};
    int64_t last = 0;
    int painted = 0;
    for (int64_t position = 40000; position <= 12000000; position += 40000) {
        auto next = decoder.next();
        const bool paint = FileModeDecodeUpTo(position, last, [&](int64_t& t) { return next(t) && (last = t, true); });
        painted += paint;
        ASSERT_LE(position - last, 1000000) << "at " << position;
    }
    EXPECT_GE(last, 12000000 - 33333);
    EXPECT_GE(painted, 250);
}

}  // namespace
}  // namespace orvanta
