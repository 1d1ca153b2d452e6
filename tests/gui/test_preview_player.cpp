// The preview player under real input: opened from a row's thumbnail, paused
// with its button, seeking by dragging its slider, full screen by a
// double-click and back with Esc, and the grip's smallest size. The source
// is read through the read gate, held at 60 % of its bytes, so playback
// cannot reach the end while a test looks at it (the sound starves there
// and the player's clock stands still).

#include "tests/gui/main_window_fixture.h"

#include <filesystem>

namespace orvanta::gui {
namespace {

namespace fs = std::filesystem;

// Places in the player window (689 x 473 at opening).
constexpr Place kPictureCentre{344, 221};
constexpr Place kPlayPause{344, 447};
constexpr int kPictureBottom = 21 + 401;
// The row's thumbnail, which starts the preview.
constexpr Place kThumbnail{79, 170};

class PreviewPlayer : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Moov first, so that reading starts at the head of the file.
        const std::string clip =
            MakeClip("gated_preview.mp4", {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=12", "-f",
                                           "lavfi", "-i", "sine=frequency=440:duration=12", "-c:v", "libx264",
                                           "-preset", "ultrafast", "-c:a", "aac", "-shortest", "-movflags",
                                           "+faststart"});
        session.UseReadGate("gated_", static_cast<long long>(fs::file_size(clip)) * 6 / 10);
        StartOrvanta();
        AddByTyping({clip});
        ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));
        session.CloseGate();
        session.Click(kThumbnail.x, kThumbnail.y);
        const auto play = session.WaitForWindow(kPlayerWindow, 30000, 689, 473);
        ASSERT_TRUE(play) << "the player window did not open";
        play_ = *play;
        ASSERT_TRUE(WaitUntil([&] { return Lit(session.Grab().Pixel(At(kPictureCentre).x, At(kPictureCentre).y)); },
                              30000))
            << "no picture was painted";
        ASSERT_TRUE(WaitUntil([&] { return PauseShows(); }, 10000)) << "Pause did not replace Play";
    }
    void TearDown() override
    {
        session.OpenGate();
        MainWindowTest::TearDown();
    }

    // A place of the player window in screen pixels, and relative to the
    // main window (where the session's input goes).
    Place At(Place p) const { return {play_.x + p.x, play_.y + p.y}; }
    Place InMain(Place p) const { return {play_.x + p.x - session.Main().x, play_.y + p.y - session.Main().y}; }
    static bool Lit(const Rgb& c) { return c.r + c.g + c.b > 60; }

    // The middle of the round play/pause button: the gap between the pause
    // bars is the button's blue, the play triangle is white.
    Rgb ButtonMiddle() const { return session.Grab().Pixel(At(kPlayPause).x, At(kPlayPause).y); }
    bool PauseShows() const
    {
        const Rgb c = ButtonMiddle();
        return c.b > c.r + 80;
    }
    bool PlayShows() const { return ButtonMiddle().r > 200; }

    void ClickPlayPause()
    {
        const Place p = InMain(kPlayPause);
        session.Click(p.x, p.y);
    }
    WindowRect Picture() const { return {0, play_.x, play_.y + 21, 689, 401}; }
    WindowRect PositionLabel() const { return {0, play_.x + 6, play_.y + 422 + 16, 58, 18}; }

    WindowRect play_;
};

TEST_F(PreviewPlayer, ItsPauseButtonHoldsThePicture)
{
    ClickPlayPause();
    ASSERT_TRUE(WaitUntil([&] { return PlayShows(); }, 10000)) << "Play did not come back";
    EXPECT_TRUE(session.WaitForStill(Picture())) << "the picture kept moving";
    const Screenshot held = session.Grab();
    EXPECT_TRUE(session.WaitForStill(PositionLabel()));
    EXPECT_TRUE(session.Grab().Same(held, Picture()));
}

TEST_F(PreviewPlayer, DraggingTheSliderMovesThePictureAndThePosition)
{
    ClickPlayPause();
    ASSERT_TRUE(WaitUntil([&] { return PlayShows(); }, 10000));
    ASSERT_TRUE(session.WaitForStill(Picture()));
    const Screenshot before = session.Grab();
    // The slider shows when the mouse comes near the picture's bottom; a
    // drag to x = 300 asks for about 43 % of the clip, within the bytes the
    // gate lets through.
    const Place from = InMain({30, kPictureBottom - 12});
    const Place to = InMain({300, kPictureBottom - 12});
    session.Move(from.x, from.y - 40);
    session.Move(from.x, from.y);
    session.Drag(from.x, from.y, to.x, to.y);
    session.Move(from.x, from.y - 150);  // the slider hides again
    EXPECT_TRUE(WaitUntil([&] { return !session.Grab().Same(before, PositionLabel()); }, 20000))
        << "the position did not change";
    const WindowRect upper{0, play_.x, play_.y + 21, 689, 300};
    EXPECT_TRUE(WaitUntil([&] { return !session.Grab().Same(before, upper); }, 20000))
        << "the picture did not follow the slider";
}

TEST_F(PreviewPlayer, ADoubleClickFillsTheScreenAndEscBringsTheWindowBack)
{
    const Place centre = InMain(kPictureCentre);
    session.DoubleClick(centre.x, centre.y);
    const Screenshot screen = session.Grab();
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto g = session.Geometry(play_.id);
            return g && g->x == 0 && g->y == 0 && g->width == screen.width && g->height == screen.height;
        },
        20000))
        << "the window did not fill the screen";
    session.Key("Escape");
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto g = session.Geometry(play_.id);
            return g && g->x == play_.x && g->y == play_.y && g->width == 689 && g->height == 473;
        },
        20000))
        << "Esc did not bring the window back";
    // The double-click also paused playback; Esc left it paused.
    EXPECT_TRUE(WaitUntil([&] { return PlayShows(); }, 10000));
}

TEST_F(PreviewPlayer, TheGripResizesTheWindowDownToItsSmallestSize)
{
    const Place grip = InMain({689 - 5, 473 - 5});
    const Place bigger = InMain({689 + 60, 473 + 40});
    session.Drag(grip.x, grip.y, bigger.x, bigger.y);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto g = session.Geometry(play_.id);
            return g && g->width == 689 + 65 && g->height == 473 + 45;
        },
        20000))
        << "the grip did not enlarge the window";
    const Place corner = InMain({689 + 60, 473 + 40});
    const Place far = InMain({10, 10});
    session.Drag(corner.x, corner.y, far.x, far.y);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto g = session.Geometry(play_.id);
            return g && g->width == 210 && g->height == 150;
        },
        20000))
        << "the window went below 210 x 150 or did not shrink";
}

}  // namespace
}  // namespace orvanta::gui
