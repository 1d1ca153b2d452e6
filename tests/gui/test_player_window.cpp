// The preview player with a file that has no video: its window title names
// the file, the picture area shows the row's music picture instead of a
// black box, and "Exit full screen" of its menu brings a maximised window
// back to its size (it used to enter full screen).

#include "tests/gui/main_window_fixture.h"

namespace orvanta::gui {
namespace {

constexpr Place kThumbnail{79, 170};
constexpr Place kMaximise{689 - 42 + 10, 10};

class PlayerWindowInput : public MainWindowTest {
protected:
    // Pixels of the area that are not black.
    int LitPixels(const Screenshot& shot, const WindowRect& area) const
    {
        int lit = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x) {
                const Rgb c = shot.Pixel(x, y);
                if (c.r + c.g + c.b > 60)
                    ++lit;
            }
        return lit;
    }
};

TEST_F(PlayerWindowInput, ASoundFileShowsItsNameAndPictureAndExitFullScreenRestoresTheMaximisedWindow)
{
    const std::string tone = MakeClip("tone_only.mp3", {"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a",
                                                        "libmp3lame"});
    StartOrvanta();
    AddByTyping({tone});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));
    session.Click(kThumbnail.x, kThumbnail.y);
    const auto play = session.WaitForWindow("^Play - tone_only\\.mp3$", 30000, 689, 473);
    ASSERT_TRUE(play) << "no player window named after the file";

    // The picture area (401 pixels under the title strip) shows the music
    // picture, 130 x 100 in its middle, not a black box.
    const WindowRect middle{0, play->x + 344 - 65, play->y + 21 + 200 - 50, 130, 100};
    EXPECT_TRUE(WaitUntil([&] { return LitPixels(session.Grab(), middle) > 130 * 100 / 2; }, 20000))
        << "the picture area of a sound file stayed black";

    session.ClickIn(*play, kMaximise.x, kMaximise.y);
    const Screenshot screen = session.Grab();
    ASSERT_TRUE(WaitUntil([&] {
        const auto g = session.Geometry(play->id);
        return g && g->width == screen.width && g->height == screen.height;
    }, 20000)) << "the window was not maximised";
    // The menu's last item, "Exit full screen".
    const size_t windows = session.VisibleWindows().size();
    session.ClickIn(*play, 300, 300, 3);
    std::optional<WindowRect> menu;
    ASSERT_TRUE(WaitUntil([&] {
        for (const WindowRect& w : session.VisibleWindows())
            if (w.id != play->id && w.width < 400 && w.height < 300 && w.height > 40)
                menu = w;
        return menu.has_value() && session.VisibleWindows().size() > windows;
    }, 20000)) << "no menu";
    session.ClickIn(*menu, menu->width / 2, menu->height * 9 / 10);
    EXPECT_TRUE(WaitUntil([&] {
        const auto g = session.Geometry(play->id);
        return g && g->x == play->x && g->y == play->y && g->width == 689 && g->height == 473;
    }, 20000)) << "\"Exit full screen\" did not bring the maximised window back";
    session.Key("Escape");
    EXPECT_TRUE(session.WaitForWindowGone(kPlayerWindow));
}

}  // namespace
}  // namespace orvanta::gui
