// The trim window's working state: opening on a task, OK and Reset with the
// TrimSet rule, the size estimate texts, the position step with the play
// section and the pending snap, and one-second marker stepping against a
// player whose seeks land on key frames.

#include "editing/trim_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/task_record.h"
#include "editing/trim_player.h"
#include "editing/trim_section.h"

namespace orvanta {
namespace {

// Positions and durations here count microseconds, the unit TDVDItem and TrimSession share. A bare
// number such as 2960000 therefore means 2.96 s.
constexpr int64_t kSecond = 1000000;

// Gives an untrimmed task whose section spans the whole duration. Tests that need a trimmed one
// run StoreSection on it afterwards, so TrimSet is set by the rule under test and not by hand.
TDVDItem Task(int64_t duration)
{
    TDVDItem task;
    task.Duration = duration;
    task.TrimStart = 0;
    task.TrimEnd = duration;
    // -1 makes the size estimate fall back to SourceVideoBitrate. 872000 plus the audio's 128000
    // is 1000000 bits a second, which keeps the expected sizes round.
    task.VideoBitrate = -1;
    task.AudioBitrate = 128000;
    task.SourceVideoBitrate = 872000;
    // Differs from "Ready", so the status change made by Store can be seen.
    task.Status = "Done";
    return task;
}

// Seeks land on the last key frame at or before the position (never before
// 0); the player counts them.
class KeyFramePlayer : public TrimPlayer {
public:
    // The list must hold at least one time and be in ascending order: Seek and FileDuration read
    // its front and back, and Seek keeps the last match.
    explicit KeyFramePlayer(std::vector<int64_t> keyFrames) : keyFrames_(std::move(keyFrames)) {}
    bool Open(const std::string&, bool) override { return true; }
    void Stop(bool) override {}
    void Pause() override {}
    void Resume() override {}
    // Takes effect at once, so CurrentPosition gives the landing place as soon as the call
    // returns. With keys at 0, 2 and 4 s, a seek to 3 s lands on 2 s, and one to -1 s matches no
    // key and stays on the first. Stream and flag arguments play no part.
    bool Seek(int64_t position, int, bool) override
    {
        ++seeks;
        position_ = keyFrames_.front();
        for (int64_t key : keyFrames_)
            if (key <= position)
                position_ = key;
        return true;
    }
    void SetAudioStream(int) override {}
    void SetSubtitleStream(int) override {}
    int64_t CurrentPosition() const override { return position_; }
    // The last key frame doubles as the end of the file, so a task's duration should equal it for
    // markers and player to agree.
    int64_t FileDuration() const override { return keyFrames_.back(); }
    void SetDisableVideo(bool) override {}
    void SetDisableDisplay(bool) override {}
    void SetAudioHook(bool) override {}
    void SetAudioVolume(int) override {}
    void SetMute(bool) override {}

    int seeks = 0;

private:
    std::vector<int64_t> keyFrames_;
    int64_t position_ = 0;
};

TEST(TrimSession, OkOnAnUntrimmedTaskKeepsTheWholeSourceUnset)
{
    TDVDItem task = Task(10 * kSecond);
    TrimSession session;
    session.Open(task);
    // The start marker's left edge is 7 plus the position in pixels and the end marker's is 17
    // plus it, on a track of 866 pixels. Position 0 gives 7, and the full duration gives 17 + 866
    // = 883.
    EXPECT_EQ(session.StartLeft(), 7);
    EXPECT_EQ(session.EndLeft(), 883);
    EXPECT_EQ(session.Range(), (trim::RangeBar{17, 866}));
    EXPECT_EQ(session.SectionText(), "00:00:10");
    // Even an unchanged section is written back. It covers 0 to the full duration, so TrimSet
    // stays false while the status still moves from "Done" to "Ready".
    session.Store(task);
    EXPECT_EQ(task.TrimStart, 0);
    EXPECT_EQ(task.TrimEnd, 10 * kSecond);
    EXPECT_FALSE(task.TrimSet);
    EXPECT_EQ(task.Status, "Ready");
}

// TrimSet is false only when the start is exactly 0 and the end exactly the duration. One
// microsecond off at either edge sets it, and so does an empty section such as 5 s to 5 s.
TEST(TrimSession, TrimSetFollowsTheSectionsEdges)
{
    const int64_t d = 10 * kSecond;
    struct Case {
        int64_t start;
        int64_t end;
        bool set;
    };
    const Case cases[] = {{0, d, false}, {0, d - 1, true}, {1, d, true}, {2 * kSecond, 3 * kSecond, true},
                          {5 * kSecond, 5 * kSecond, true}};
    for (const Case& c : cases) {
        // A new task for each case keeps a flag set by an earlier one from leaking into the next.
        TDVDItem task = Task(d);
        StoreSection(task, c.start, c.end);
        EXPECT_EQ(task.TrimSet, c.set) << c.start << ".." << c.end;
        EXPECT_EQ(task.TrimStart, c.start);
        EXPECT_EQ(task.TrimEnd, c.end);
    }
}

TEST(TrimSession, DraggedMarkersGiveTheSectionAndTheStoredTaskShowsItAgain)
{
    // 8660 ms spread over the 866 pixel track.
    TDVDItem task = Task(8660 * 1000);  // 10 ms a pixel
    TrimSession session;
    session.Open(task);
    // Only the distance from the pressed point counts, not where the marker stands: the start
    // marker is at 7 while the press is at 500. The moves to 550 and 600 add up to 100 pixels, not
    // 150.
    session.PressMarker(TrimMarker::Start, 500);
    session.MoveMarker(550);
    session.MoveMarker(600);
    EXPECT_EQ(session.ReleaseMarker(), 1000000);  // 100 pixels in
    EXPECT_EQ(session.Selected(), TrimMarker::Start);
    session.PressMarker(TrimMarker::End, 900);
    session.MoveMarker(700);
    // 900 to 700 takes 200 pixels off the end's 866, which leaves 666 pixels, or 6660000 us.
    EXPECT_EQ(session.ReleaseMarker(), 6660000);
    EXPECT_EQ(session.Selected(), TrimMarker::End);
    EXPECT_TRUE(session.Changed());
    EXPECT_EQ(session.Range(), (trim::RangeBar{117, 568}));
    session.Store(task);
    EXPECT_TRUE(task.TrimSet);

    TrimSession again;
    again.Open(task);
    // The stored times lead back to the same pixels: 1000000 us is 100 pixels, so 7 + 100, and
    // 6660000 us is 666 pixels, so 17 + 666.
    EXPECT_EQ(again.StartLeft(), 107);
    EXPECT_EQ(again.EndLeft(), 683);
    // The section lasts 5.66 s; the text drops the fraction and does not round up to 6.
    EXPECT_EQ(again.SectionText(), "00:00:05");
    // Opening on a trimmed task is no change by itself; dragging a marker or Reset is.
    EXPECT_FALSE(again.Changed());
}

TEST(TrimSession, ResetClearsTrimSetAtOnceAndStoringItKeepsItClear)
{
    TDVDItem task = Task(10 * kSecond);
    StoreSection(task, 2 * kSecond, 4 * kSecond);
    // If the flag were not set here, the check after Reset would pass without proving anything.
    ASSERT_TRUE(task.TrimSet);
    TrimSession session;
    session.Open(task);
    EXPECT_EQ(session.StartLeft(), trim::StartMarkerLeft(2 * kSecond, 10 * kSecond));
    // Reset needs the task because it clears TrimSet there without waiting for Store. The
    // session's own edges go back to 0 and the duration in the same call.
    session.Reset(task);
    EXPECT_FALSE(task.TrimSet);
    EXPECT_TRUE(session.Changed());
    EXPECT_EQ(session.Start(), 0);
    EXPECT_EQ(session.End(), 10 * kSecond);
    EXPECT_EQ(session.Range(), (trim::RangeBar{17, 866}));
    // Store works the flag out again from the edges. They now span the whole source, so the result
    // agrees with what Reset wrote.
    session.Store(task);
    EXPECT_FALSE(task.TrimSet);
    EXPECT_EQ(task.TrimEnd, 10 * kSecond);
}

TEST(TrimSession, SizeEstimateTexts)
{
    struct Case {
        int64_t video;
        int64_t audio;
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {8000000, 0, 1500, "1.5 GB"},       // 1000 kB/s for 1500 s: 1500 MB
        {800000, 200000, 60, "8 MB"},       // 125 kB/s for 60 s: 7.5 MB, halves to even
        {0, 128000, 10, "0 MB"},
        {-1, -1, 100, "0 MB"},              // unknown rates count as nothing
        {8000000, 0, 1000, "1.0 GB"},       // exactly 1000 MB
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SectionSizeText(c.video, c.audio, c.seconds * kSecond), c.text) << c.video << " " << c.seconds;
    }
    // 999.6 MB (999.6 kB/s for 1000 s) stays in MB and rounds up.
    EXPECT_EQ(SectionSizeText(7996800, 0, 1000 * kSecond), "1000 MB");

    TDVDItem task = Task(10 * kSecond);  // video same as source: 872 kb/s, audio 128 kb/s
    // 1000000 bits a second are 125000 bytes, times 80 s is 10 MB. The length comes from the
    // argument, so it may exceed the task's own 10 s.
    EXPECT_EQ(TaskSectionSizeText(task, 80 * kSecond), "10 MB");
    task.VideoBitrate = 1872000;
    // A set VideoBitrate replaces the source's rate: 1872000 + 128000 is 2000000 bits a second,
    // double the figure above.
    EXPECT_EQ(TaskSectionSizeText(task, 80 * kSecond), "20 MB");
}

TEST(TrimSession, PositionStepPausesPastTheSectionAndSnapsTheReleasedMarker)
{
    TDVDItem task = Task(8660 * 1000);
    StoreSection(task, 1 * kSecond, 3 * kSecond);
    TrimSession session;
    session.Open(task);
    TrimPositionStep step = session.PositionStep(4330000, 8660000);
    // 4330000 is half of 8660000, so the bar fills half of the 866 pixels.
    EXPECT_EQ(step.progressWidth, 433);
    EXPECT_FALSE(step.pause) << "no play section asked";
    session.SetPlaySection(true);
    EXPECT_FALSE(session.PositionStep(3 * kSecond, 8660000).pause) << "at the end is not past it";
    EXPECT_TRUE(session.PositionStep(3 * kSecond + 1, 8660000).pause);

    // A released marker takes the position the player really reached, once.
    session.PressMarker(TrimMarker::End, 0);
    session.MoveMarker(-10);
    // The drag alone puts the end 10 pixels, or 100 ms, before 3 s. The release leaves a snap
    // waiting, and the next PositionStep replaces that 2.9 s with the player's position.
    session.ReleaseMarker();
    EXPECT_TRUE(session.PendingSnap());
    step = session.PositionStep(2960000, 8660000);
    EXPECT_TRUE(step.sectionChanged);
    EXPECT_EQ(session.End(), 2960000);
    EXPECT_FALSE(session.PendingSnap());
    // The snap was used up by the step before, so ordinary playback no longer drags the end along.
    session.PositionStep(2500000, 8660000);
    EXPECT_EQ(session.End(), 2960000);

    // Where a waited seek tells the landing place, a late event moves nothing.
    session.PressMarker(TrimMarker::Start, 0);
    session.ReleaseMarker();
    // SnapTo moves the selected marker, here the start, and settles the snap itself. Were one
    // still waiting, the step at 7 s below would carry the start there.
    session.SnapTo(1040000);
    EXPECT_EQ(session.Start(), 1040000);
    EXPECT_FALSE(session.PositionStep(7000000, 8660000).sectionChanged);
    EXPECT_EQ(session.Start(), 1040000);
    EXPECT_EQ(session.End(), 2960000);
}

TEST(TrimSession, SteppingMovesByWholeSecondsUntilThePictureMoves)
{
    // Key frames every 2 s: one step forward from 0 takes two seeks.
    KeyFramePlayer player({0, 2 * kSecond, 4 * kSecond, 6 * kSecond, 8 * kSecond});
    TDVDItem task = Task(8 * kSecond);
    TrimSession session;
    session.Open(task);
    int between = 0;
    // The seek to 1 s lands back on 0, so the step goes on to 2 s, where the picture changes. The
    // callback runs once for each seek. No marker was pressed, and the start is the one that
    // moves.
    session.StepMarker(player, true, [&] { ++between; });
    EXPECT_EQ(session.Start(), 2 * kSecond);
    EXPECT_EQ(player.seeks, 2);
    EXPECT_EQ(between, 2);
    EXPECT_EQ(session.StartLeft(), trim::StartMarkerLeft(2 * kSecond, 8 * kSecond));
    // 883 is the end marker's place at the full duration; stepping the start must leave it there.
    EXPECT_EQ(session.Range(), trim::RangeBarBetween(session.StartLeft(), 883));
    // One second back from 2 s lands on the key frame at 0 straight away. An empty callback is
    // accepted.
    session.StepMarker(player, false, {});
    EXPECT_EQ(session.Start(), 0);
}

TEST(TrimSession, SteppingGivesUpAfter51SeeksAndTakesWhatThePlayerReports)
{
    KeyFramePlayer player({0, 8 * kSecond});
    TDVDItem task = Task(8 * kSecond);
    TrimSession session;
    session.Open(task);
    // Each seek lands on 0 again, so the position never changes and only the limit of kStepPasses
    // ends the loop.
    session.StepMarker(player, false, {});  // nothing lies before 0
    EXPECT_EQ(player.seeks, TrimSession::kStepPasses);
    EXPECT_EQ(session.Start(), 0);
}

TEST(TrimSession, SteppingTheEndBackPastTheStartGivesAnEmptySection)
{
    KeyFramePlayer player({0, 2 * kSecond, 4 * kSecond, 6 * kSecond});
    TDVDItem task = Task(6 * kSecond);
    StoreSection(task, 3 * kSecond, 4 * kSecond);
    TrimSession session;
    session.Open(task);
    session.PressMarker(TrimMarker::End, 0);
    session.ReleaseMarker();  // selects the end marker
    // The release above left a snap waiting. Feeding it the end's own 4 s settles it without
    // moving the marker, so the step starts from a known place.
    session.PositionStep(4 * kSecond, 6 * kSecond);
    // The seek to 3 s lands on the key frame at 2 s, before the section's start. The edges must
    // then meet, or the section would have a negative length.
    session.StepMarker(player, false, {});
    EXPECT_EQ(session.End(), session.Start());
    EXPECT_EQ(session.SectionText(), "00:00:00");
}

// The stream number is read from the chosen entry's text after its first blank, so "Language 2"
// gives 2 although it is entry 0. -1 means no stream, as for "None".
TEST(TrimSession, TrackEntriesGiveThePlayersStreamNumbers)
{
    TDVDItem task;
    task.AudioTracks = {"Language 2", "English aac (LC), 48000 Hz, stereo,1"};
    task.SubtitleTracks = {"None", "Subtitle 3", "Add subtitle"};
    task.AudioTrackIndex = 0;
    EXPECT_EQ(TaskAudioStream(task), 2);
    task.AudioTrackIndex = 1;
    EXPECT_EQ(TaskAudioStream(task), 1) << "not a number after the first blank";
    task.AudioTracks = {"None"};
    task.AudioTrackIndex = 0;
    EXPECT_EQ(TaskAudioStream(task), -1);
    EXPECT_EQ(TaskSubtitleStream(task), -1);
    task.SubtitleIndex = 1;
    EXPECT_EQ(TaskSubtitleStream(task), 3);
    // An index beyond the three entries gives -1 and reads nothing past the list.
    task.SubtitleIndex = 9;
    EXPECT_EQ(TaskSubtitleStream(task), -1);
}

}  // namespace
}  // namespace orvanta
