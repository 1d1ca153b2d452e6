// The player's state machine on real files, with SDL's dummy audio driver
// (a real-time audio callback, nothing heard). Where playback must still be
// going, the picture thread is held in the video hook, which waits for the
// user-interface thread: the test simply does not run its event loop.

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/ff_player.h"
#include "platform/event_loop.h"
#include "tests/engine/test_gate.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;

// Records what the player shows.
class RecordingTarget : public PlayerRenderTarget {
public:
    // The size has the 4:3 shape of the test clips, so a fitted picture fills it exactly and both
    // its sides can be compared.
    void TargetSize(int& width, int& height) const override
    {
        width = 160;
        height = 120;
    }
    void Present(std::shared_ptr<const Bitmap> picture) override
    {
        // The lock keeps the count and the picture in step with the getters, which may be called
        // on another thread than this one.
        std::lock_guard lock(mutex_);
        ++presented_;
        last_ = std::move(picture);
    }
    int presented() const
    {
        std::lock_guard lock(mutex_);
        return presented_;
    }
    std::shared_ptr<const Bitmap> last() const
    {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    // Mutable, because the const getters lock it too.
    mutable std::mutex mutex_;
    int presented_ = 0;
    // Shares ownership, so the last picture can still be examined after the player has let go of
    // it.
    std::shared_ptr<const Bitmap> last_;
};

class PlayerTest : public ::testing::Test {
protected:
    // Runs before the first fixture, and with it the first player, is constructed, so SDL finds
    // the variable when it chooses its audio driver.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // The callbacks fill plain vectors without a lock. This relies on the player posting them to
    // the event loop, which runs on the test's own thread; a test that does not run the loop sees
    // no new entries.
    void SetUp() override
    {
        player.OnFileOpen = [this] { events.push_back("open"); };
        player.OnPosition = [this](int64_t position) { positions.push_back(position); };
        player.OnState = [this](TPlayState state) { states.push_back(state); };
    }

    // Runs the event loop until done() or a guard far beyond any clip here.
    bool RunUntil(const std::function<bool()>& done)
    {
        const auto guard = std::chrono::steady_clock::now() + 60s;
        bool timedOut = false;
        loop.RunUntil(
            [&] {
                // The clock is read before done() is asked, so a condition met only after the
                // guard has passed still counts as a timeout.
                timedOut = std::chrono::steady_clock::now() > guard;
                return done() || timedOut;
            },
            [] {}, 20ms);
        return !timedOut;
    }
    bool RunToEnd()
    {
        // Only the newest state counts, and an empty list must be ruled out before back() is
        // called.
        return RunUntil([this] { return !states.empty() && states.back() == TPlayState::End; });
    }
    bool Saw(TPlayState state) const
    {
        return std::find(states.begin(), states.end(), state) != states.end();
    }

    test::TempDir dir;
    EventLoop loop;
    // Has to stay below the loop: it takes the loop's poster when constructed, and members are
    // destroyed in reverse order, so the player goes first.
    TFFPlayer player{loop.Poster()};
    RecordingTarget target;
    std::vector<std::string> events;
    std::vector<int64_t> positions;
    std::vector<TPlayState> states;
};

TEST_F(PlayerTest, PlaysAFileToItsEndWithRisingPositions)
{
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 1.0);
    ASSERT_TRUE(player.Open(clip, &target, false)) << player.LastError();
    EXPECT_TRUE(player.HasAudio());
    EXPECT_TRUE(player.HasVideo());
    EXPECT_EQ(player.VideoWidth(), 320);
    EXPECT_FALSE(player.IsPaused());
    ASSERT_TRUE(RunToEnd());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "open");
    ASSERT_GE(positions.size(), 3u);
    // Equal neighbours are accepted; only a step backwards fails.
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GE(positions[i], positions[i - 1]) << "event " << i;
    // Positions are in microseconds. The last one reported may lie a little before the end of the
    // one-second clip, so 0.9 s is enough.
    EXPECT_GE(positions.back(), 900000);
    EXPECT_GE(player.CurrentPosition(), 900000);
    EXPECT_GT(target.presented(), 5);
    // Pictures are fitted into the target with the video's 4:3 aspect.
    ASSERT_TRUE(target.last());
    EXPECT_EQ(target.last()->width, 160);
    EXPECT_EQ(target.last()->height, 120);
}

TEST_F(PlayerTest, OpensPausedOnTheFirstPictureAndSeeksWhilePaused)
{
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 2.0);
    ASSERT_TRUE(player.Open(clip, &target, true));
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(player.State(), TPlayState::Pause);
    // The first picture has to be out before the count is taken, or it could later pass for the
    // picture that the seek brings.
    ASSERT_TRUE(RunUntil([this] { return target.presented() >= 1; }));
    const int before = target.presented();

    // With true as the last argument the call waits for the seek to finish, so the position and
    // the new picture can be checked at once, without running the loop.
    ASSERT_TRUE(player.Seek(1200000, TFFPlayer::kSeekAnyFrame, true));
    EXPECT_NEAR(double(player.CurrentPosition()), 1200000.0, 40000.0);
    EXPECT_GT(target.presented(), before);  // the paused picture follows the seek
    EXPECT_TRUE(player.IsPaused());

    // A key-frame seek lands on the key frame before the position: the clip
    // has one at its start only.
    ASSERT_TRUE(player.Seek(600000, TFFPlayer::kSeekKeyFrame, true));
    EXPECT_LE(player.CurrentPosition(), 600000);
}

TEST_F(PlayerTest, PauseAndResumeChangeTheStateAndPlaybackGoesOn)
{
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 1.0);
    ASSERT_TRUE(player.Open(clip, &target, false));
    // A first position shows that playback is under way, so the pause meets a running player and
    // not one still starting.
    ASSERT_TRUE(RunUntil([this] { return !positions.empty(); }));
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(player.State(), TPlayState::Pause);
    const int64_t held = player.CurrentPosition();
    player.Pause();  // already paused: nothing
    EXPECT_EQ(player.State(), TPlayState::Pause);
    player.Resume();
    EXPECT_FALSE(player.IsPaused());
    // Resume remains the reported state while playback goes on; there is no change back to an
    // earlier one.
    EXPECT_EQ(player.State(), TPlayState::Resume);
    ASSERT_TRUE(RunToEnd());
    // Shows that the clock moved on after the resume and did not stay at the held position.
    EXPECT_GT(player.CurrentPosition(), held);
    EXPECT_TRUE(Saw(TPlayState::Pause));
    EXPECT_TRUE(Saw(TPlayState::Resume));
}

// The picture thread waits in the video hook for the user-interface thread,
// which the test does not run: playback is held there.
TEST_F(PlayerTest, StopEndsAPlaybackHeldInTheVideoHookAndDropsItsEvents)
{
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 2.0);
    test::Gate hookCalled;
    int hooks = 0;
    player.OnVideoHook = [&](TPlayerVideoHookInfo&) { ++hooks; };
    player.SetVideoHook(true);
    ASSERT_TRUE(player.Open(clip, &target, false));
    // The hook call is waiting for this very thread, so Stop has to release the picture thread
    // itself; waiting for the hook to return would block for good.
    player.Stop(true);
    EXPECT_FALSE(player.Opened());
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(player.State(), TPlayState::Stop);
    // Cleared so that a position found below can only have been delivered after the stop.
    positions.clear();
    loop.RunUntil([] { return true; }, [] {}, 1ms);  // what was posted meanwhile
    RunUntil([] { return true; });
    // The hook call that was waiting is discarded by the stop, not carried out late when the loop
    // runs.
    EXPECT_EQ(hooks, 0);
    EXPECT_TRUE(positions.empty());
    // The picture goes through the hook before it is shown, and it never got past it.
    EXPECT_EQ(target.presented(), 0);
}

TEST_F(PlayerTest, ASeekAskedWhileAnotherIsPendingIsIgnored)
{
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 2.0);
    ASSERT_TRUE(player.Open(clip, &target, true));
    ASSERT_TRUE(RunUntil([this] { return target.presented() >= 1; }));
    // Hold the picture thread in the hook: the seek cannot finish.
    player.OnVideoHook = [](TPlayerVideoHookInfo&) {};
    player.SetVideoHook(true);
    // True here means only that the seek was accepted; with false as the last argument the call
    // does not wait for it.
    ASSERT_TRUE(player.Seek(500000, TFFPlayer::kSeekAnyFrame, false));
    // The second request is refused, not queued, and the caller learns this from the result.
    EXPECT_FALSE(player.Seek(1500000, TFFPlayer::kSeekAnyFrame, false));
    // Running the loop lets the hook return, so the pending seek can finish. The call is repeated
    // until it is accepted, and the position then shows 1 s, not the 1.5 s of the refused request.
    ASSERT_TRUE(RunUntil([this] { return player.Seek(1000000, TFFPlayer::kSeekAnyFrame, true); }));
    EXPECT_NEAR(double(player.CurrentPosition()), 1000000.0, 40000.0);
}

TEST_F(PlayerTest, AFileWithoutSoundRunsOnTheSystemClock)
{
    const std::string clip = dir.file("silent.mp4");
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1", "-c:v", "libx264",
                              "-preset", "ultrafast", "-pix_fmt", "yuv420p", clip}));
    ASSERT_TRUE(player.Open(clip, &target, false));
    EXPECT_FALSE(player.HasAudio());
    EXPECT_TRUE(player.HasVideo());
    ASSERT_TRUE(RunToEnd());
    // With no sound to set the pace the position still has to advance to nearly the full second.
    EXPECT_GE(player.CurrentPosition(), 900000);
    EXPECT_GT(target.presented(), 5);
}

TEST_F(PlayerTest, AFileWithoutVideoShowsNothingAndEnds)
{
    const std::string tone = test::MakeWav(dir, "tone.wav", 1.0);
    ASSERT_TRUE(player.Open(tone, &target, false));
    EXPECT_TRUE(player.HasAudio());
    EXPECT_FALSE(player.HasVideo());
    // The width is 0 when there is no picture stream, so callers should ask HasVideo before
    // computing with it.
    EXPECT_EQ(player.VideoWidth(), 0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(target.presented(), 0);
    // Positions do not depend on pictures being shown: a file with sound alone reports them too.
    EXPECT_GE(positions.size(), 3u);
    EXPECT_GE(player.CurrentPosition(), 900000);
}

// The preview window's file mode: the player only gives the sound and the clock.
TEST_F(PlayerTest, WithVideoSwitchedOffTheSoundAloneReachesTheEnd)
{
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 1.0);
    // Switched off before Open; the clip has a picture stream, yet the target receives nothing.
    player.SetDisableVideo(true);
    ASSERT_TRUE(player.Open(clip, &target, false));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(target.presented(), 0);
    EXPECT_GE(player.CurrentPosition(), 900000);
}

TEST_F(PlayerTest, AFileThatIsNoMediaDoesNotOpen)
{
    EXPECT_FALSE(player.Open(test::MakeRandomBytes(dir), &target, false));
    EXPECT_FALSE(player.LastError().empty());
    // With no file open the player counts as paused, just as it does after Stop.
    EXPECT_TRUE(player.IsPaused());
    EXPECT_FALSE(player.Seek(0, 0, true));
    // Without a file both calls have no effect, so the state stays Stop instead of turning to
    // Pause or Resume.
    player.Pause();
    player.Resume();
    EXPECT_EQ(player.State(), TPlayState::Stop);
}

TEST_F(PlayerTest, ChoosesTheSoundStreamByItsNumberAmongNonSubtitleStreams)
{
    const std::string mkv = test::MakeMkvWithTracks(dir, "tracks.mkv", 1.0);
    // Opened paused, so the other stream can be chosen before playback runs towards the end.
    ASSERT_TRUE(player.Open(mkv, &target, true));
    EXPECT_EQ(player.AudioStream(), 1);
    player.SetAudioStream(2);
    player.Resume();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(player.AudioStream(), 2);
    player.SetAudioStream(-1);
    // -1 selects no sound stream. The change need not show at once, so the loop runs until the
    // player reports it.
    EXPECT_TRUE(RunUntil([this] { return player.AudioStream() == -1; }));
}

TEST_F(PlayerTest, VolumeStaysWithinTheMixingRange)
{
    // 128 is full volume in SDL's mixer and also the starting value. Values outside the range are
    // brought to the nearest bound, not refused: 500 becomes 128 and -3 becomes 0.
    EXPECT_EQ(player.AudioVolume(), 128);
    player.SetAudioVolume(500);
    EXPECT_EQ(player.AudioVolume(), 128);
    player.SetAudioVolume(-3);
    EXPECT_EQ(player.AudioVolume(), 0);
}

}  // namespace
}  // namespace orvanta
