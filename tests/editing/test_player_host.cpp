// The main window's player host: events reach the windows that show, in
// the order they were added, and the video hook draws the current task's
// subtitles onto the player's pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editing/player_host.h"
#include "platform/event_loop.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;

// Plays a short real clip through a PlayerHost and records what reaches each listener. The
// player's events arrive while the event loop runs, and the listeners write to one shared log, so
// the order between windows can be compared as well as the order of events. Positions are only
// counted, since their number depends on the playback.
struct Listener : PlayerListener {
    Listener(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
    bool PlayerListening() const override { return showing; }
    void PlayerFileOpened() override { log.push_back(name + " open"); }
    void PlayerPosition(int64_t) override { ++positions; }
    void PlayerEnded() override { log.push_back(name + " end"); }
    std::string name;
    std::vector<std::string>& log;
    bool showing = true;
    int positions = 0;
};

struct Target : PlayerRenderTarget {
    void TargetSize(int& w, int& h) const override { w = 80, h = 60; }
    void Present(std::shared_ptr<const Bitmap>) override {}
};

TEST(PlayerHost, PassesEventsToTheShowingWindowsInTheirOrder)
{
    // Selects SDL's dummy audio driver before the host exists, so the test needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir dir;
    const std::string clip = test::MakeMp4(dir, "clip.mp4", 0.5, 160, 120);
    EventLoop loop;
    PlayerHost host(loop.Poster());
    std::vector<std::string> log;
    Listener play("play", log), trim("trim", log), hidden("hidden", log);
    hidden.showing = false;
    host.AddListener(&play);
    host.AddListener(&trim);
    host.AddListener(&hidden);
    host.AddListener(&play);  // once only

    TDVDItem task;
    int drawn = 0;
    host.SetSubtitleDrawer([&](Bitmap& picture, TDVDItem& t, int64_t) {
        EXPECT_EQ(&t, &task);
        EXPECT_EQ(picture.bitsPerPixel, 32);
        ++drawn;
    }, [&] { return &task; });
    // The depth and the hook are set before Open, so the pictures reach the drawer with the 32
    // bits it checks for.
    host.Player().SetBitsPerPixel(32);
    host.Player().SetVideoHook(true);

    Target target;
    ASSERT_TRUE(host.Player().Open(clip, &target, false));
    const auto guard = std::chrono::steady_clock::now() + 60s;
    // Two showing listeners with an open and an end each make four entries. If playback stalls,
    // the 60-second guard ends the loop and the log comparison fails instead of the test hanging.
    loop.RunUntil([&] { return log.size() >= 4 || std::chrono::steady_clock::now() > guard; }, [] {}, 20ms);
    EXPECT_EQ(log, (std::vector<std::string>{"play open", "trim open", "play end", "trim end"}));
    EXPECT_GT(play.positions, 0);
    // Equal counts show that each position went to both windows; adding play twice would otherwise
    // double its count.
    EXPECT_EQ(play.positions, trim.positions);
    EXPECT_EQ(hidden.positions, 0);
    EXPECT_GT(drawn, 0);

    host.Detach();
    EXPECT_FALSE(host.Player().Opened());
}

}  // namespace
}  // namespace orvanta
