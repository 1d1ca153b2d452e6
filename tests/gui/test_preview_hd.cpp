// The preview player on a 1280x720 30 fps clip with sound, played through
// the window's own path from a row's thumbnail: the picture follows the
// clock to the clip's end (it once stood still at frame 136, 4.5 s in, while
// the clock and the sound ran on).

#include "tests/gui/main_window_fixture.h"

#include <utility>

namespace orvanta::gui {
namespace {

constexpr Place kThumbnail{79, 170};

class PreviewPlayerHd : public MainWindowTest {};

TEST_F(PreviewPlayerHd, ThePictureFollowsTheClockToTheEnd)
{
    // Eight seconds of a moving test picture, then two of plain orange, which
    // no part of the test picture shows at five places at once.
    const std::string clip = MakeClip(
        "hd30.mp4", {"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30:duration=8", "-f", "lavfi", "-i",
                     "color=c=0xFF8000:size=1280x720:rate=30:duration=2", "-f", "lavfi", "-i",
                     "sine=frequency=440:sample_rate=48000:duration=10", "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]",
                     "-map", "[v]", "-map", "2:a", "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p",
                     "-c:a", "aac", "-ac", "2"});
    StartOrvanta();
    AddByTyping({clip});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));
    session.Click(kThumbnail.x, kThumbnail.y);
    const auto play = session.WaitForWindow(kPlayerWindow, 30000, 689, 473);
    ASSERT_TRUE(play) << "the player window did not open";

    const auto orange = [&] {
        const Screenshot shot = session.Grab();
        for (auto [x, y] : {std::pair{344, 221}, {172, 120}, {516, 120}, {172, 320}, {516, 320}}) {
            const Rgb c = shot.Pixel(play->x + x, play->y + y);
            if (c.r < 200 || c.g < 90 || c.g > 170 || c.b > 60)
                return false;
        }
        return true;
    };
    EXPECT_FALSE(orange()) << "the clip starts with the test picture";
    EXPECT_TRUE(WaitUntil(orange, 60000, 200)) << "the picture never reached the clip's last seconds";
}

}  // namespace
}  // namespace orvanta::gui
