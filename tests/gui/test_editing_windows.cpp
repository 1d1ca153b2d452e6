// The crop and effects windows under a real mouse: a row's icons open them,
// the dashed frame is dragged, the buttons are clicked, and what reaches the
// converted file is checked with ffprobe and the pixels of a frame the
// ffmpeg program extracts.

#include "tests/gui/main_window_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace orvanta::gui {
namespace {

namespace fs = std::filesystem;

// Client pixels of the 900 x 600 editing windows. A 4:3 source fills the
// left view (440 x 330 at 4,34).
constexpr Place kLeftView{4, 34};
constexpr Place kFrameCorner{4 + 439, 34 + 329};  // the frame's bottom-right handle
constexpr Place kFlipHorizontal{207, 477};
constexpr Place kRotateRight{693, 477};
constexpr Place kOk{740, 570};
constexpr Place kCancel{836, 570};
constexpr Place EffectButton(int button) { return {63 + button * 65 + 29, 477}; }
constexpr int kGrayscale = 3;
// The message box: OK and Cancel of a question.
constexpr Place kTipsOk{246, 185};
constexpr Place kTipsCancel{346, 185};

// A 320 x 240 picture of four quadrants: red, green / blue, white.
std::vector<std::string> QuadrantArgs()
{
    return {"-f", "lavfi", "-i",
            "color=black:size=320x240:rate=25:duration=2,format=yuv420p,"
            "drawbox=x=0:y=0:w=160:h=120:color=red:t=fill,drawbox=x=160:y=0:w=160:h=120:color=lime:t=fill,"
            "drawbox=x=0:y=120:w=160:h=120:color=blue:t=fill,drawbox=x=160:y=120:w=160:h=120:color=white:t=fill",
            "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0"};
}

bool Near(Rgb c, int r, int g, int b, int tolerance = 48)
{
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// The first frame of a file as RGB, by the ffmpeg program.
struct Picture {
    int width = 0;
    int height = 0;
    std::string rgb;
    Rgb At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {static_cast<uint8_t>(rgb[i]), static_cast<uint8_t>(rgb[i + 1]), static_cast<uint8_t>(rgb[i + 2])};
    }
    // Mean absolute difference per channel over a square of 16 pixels.
    double BlockDifference(const Picture& other, int x0, int y0) const
    {
        double sum = 0;
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + 16; ++x) {
                const Rgb a = At(x, y);
                const Rgb b = other.At(x, y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        return sum / (16 * 16 * 3);
    }
};

Picture FirstPicture(const std::string& file, int width, int height, const std::string& rawPath)
{
    Picture p;
    if (!test::Ffmpeg({"-i", file, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", rawPath}))
        return p;
    p.rgb = test::ReadFile(rawPath);
    if (p.rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        p.width = width;
        p.height = height;
    }
    return p;
}

class EditingWindowsInput : public MainWindowTest {
protected:
    virtual std::vector<std::string> ClipArgs() const { return QuadrantArgs(); }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        StartOrvanta();
        clip_ = MakeClip("clip.mp4", ClipArgs());
        AddByTyping({clip_});
        ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000)) << "the clip was not added";
        session.Move(500, 30);
    }

    // Clicks the row's icon and waits for the window and its first picture
    // (the top-left quadrant, red, in the left view).
    std::optional<WindowRect> OpenEditor(int iconX, const std::string& name, bool withPicture = true) const
    {
        const Place icon = RowPoint(0, iconX, 90);
        session.Click(icon.x, icon.y);
        auto window = session.WaitForWindow("^" + name + "$", 20000, 900, 600);
        if (!window || !withPicture)
            return window;
        const int x = window->x + kLeftView.x + 40;
        const int y = window->y + kLeftView.y + 30;
        if (!WaitUntil([&] { return Near(session.Grab().Pixel(x, y), 255, 0, 0); }, 20000))
            return std::nullopt;
        return window;
    }
    std::optional<WindowRect> OpenCrop() const { return OpenEditor(667, "Crop"); }
    std::optional<WindowRect> OpenEffects() const { return OpenEditor(701, "Edit"); }

    // The frame's bottom-right handle dragged to (x, y) of the left view.
    void DragFrameCornerTo(const WindowRect& window, int x, int y) const
    {
        session.DragIn(window, kFrameCorner.x, kFrameCorner.y, kLeftView.x + x, kLeftView.y + y);
    }

    // Start, then "No" to the completion question; the one output.
    std::string Convert() const
    {
        session.Click(kStartButton.x, kStartButton.y);
        const auto tips = session.WaitForWindow("^Tips$", 120000, 400, 210);
        EXPECT_TRUE(tips) << "no completion question";
        if (!tips)
            return {};
        session.ClickIn(*tips, kTipsCancel.x, kTipsCancel.y);
        EXPECT_TRUE(session.WaitForWindowGone("^Tips$"));
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(session.Home() + "OutputVideo"))
            files.push_back(entry.path().string());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? std::string() : files.front();
    }

    std::string clip_;
};

TEST_F(EditingWindowsInput, ACropFrameAndAQuarterTurnReachTheOutput)
{
    const auto crop = OpenCrop();
    ASSERT_TRUE(crop) << "the crop window did not open with the source's picture";
    // Three quarters of the picture: 240 x 180 source pixels from the top left.
    DragFrameCornerTo(*crop, 329, 246);
    session.ClickIn(*crop, kRotateRight.x, kRotateRight.y);
    session.ClickIn(*crop, kOk.x, kOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Crop$"));

    const std::string output = Convert();
    ASSERT_FALSE(output.empty());
    const test::ProbedFile probed = test::Ffprobe(output);
    ASSERT_TRUE(probed.ok && probed.first("video") != nullptr) << output;
    // The profile keeps the source's size, so the frame turns with the
    // picture: 180 x 240, no bars.
    EXPECT_EQ(probed.first("video")->width, 180);
    EXPECT_EQ(probed.first("video")->height, 240);
    // Turned clockwise: the red top left (160 x 120 of the crop) is now at
    // the top right, the blue below it came to the top left.
    const Picture p = FirstPicture(output, 180, 240, session.Scratch() + "/turned.rgb");
    ASSERT_EQ(p.width, 180);
    EXPECT_TRUE(Near(p.At(120, 60), 255, 0, 0)) << "top right";
    EXPECT_TRUE(Near(p.At(30, 60), 0, 0, 255)) << "top left";
    EXPECT_TRUE(Near(p.At(120, 200), 0, 255, 0)) << "bottom right";
    EXPECT_TRUE(Near(p.At(30, 200), 255, 255, 255)) << "bottom left";
}

TEST_F(EditingWindowsInput, ADeclinedCancelKeepsTheTaskAndAnEffectChangesOnlyItsRegion)
{
    // A crop and a flip, then Cancel and "no" to saving them.
    const auto crop = OpenCrop();
    ASSERT_TRUE(crop);
    DragFrameCornerTo(*crop, 200, 150);
    session.ClickIn(*crop, kFlipHorizontal.x, kFlipHorizontal.y);
    session.ClickIn(*crop, kCancel.x, kCancel.y);
    const auto question = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(question) << "Cancel did not ask to save the changes";
    session.ClickIn(*question, kTipsCancel.x, kTipsCancel.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Crop$"));

    // Grayscale on the top-left quarter: 160 x 120 source pixels.
    const auto effects = OpenEffects();
    ASSERT_TRUE(effects) << "the effects window did not open with the source's picture";
    DragFrameCornerTo(*effects, 220, 165);
    const Place grayscale = EffectButton(kGrayscale);
    session.ClickIn(*effects, grayscale.x, grayscale.y);
    session.ClickIn(*effects, kOk.x, kOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Edit$"));

    const std::string output = Convert();
    ASSERT_FALSE(output.empty());
    const test::ProbedFile probed = test::Ffprobe(output);
    ASSERT_TRUE(probed.ok && probed.first("video") != nullptr) << output;
    EXPECT_EQ(probed.first("video")->width, 320) << "the declined crop reached the output";
    EXPECT_EQ(probed.first("video")->height, 240);
    const Picture source = FirstPicture(clip_, 320, 240, session.Scratch() + "/source.rgb");
    const Picture result = FirstPicture(output, 320, 240, session.Scratch() + "/result.rgb");
    ASSERT_EQ(source.width, 320);
    ASSERT_EQ(result.width, 320);
    EXPECT_TRUE(Near(result.At(40, 30), 85, 85, 85)) << "the red quarter is grey";
    EXPECT_TRUE(Near(result.At(280, 30), 0, 255, 0)) << "not flipped: green stays at the top right";
    // Blocks of 16 away from the region's and the quadrants' edges (x 160,
    // y 120), where compression blurs: inside all changed, outside none.
    for (int y = 0; y + 16 <= 240; y += 16) {
        for (int x = 0; x + 16 <= 320; x += 16) {
            const bool nearEdge = (x + 16 > 144 && x < 176) || (y + 16 > 104 && y < 136);
            if (nearEdge)
                continue;
            const double d = result.BlockDifference(source, x, y);
            if (x < 160 && y < 120)
                EXPECT_GT(d, 60) << "inside the region at " << x << "," << y;
            else
                EXPECT_LT(d, 16) << "outside the region at " << x << "," << y;
        }
    }
}

// A clip long enough that its playback lasts well over half a minute.
class LongClipInput : public EditingWindowsInput {
protected:
    std::vector<std::string> ClipArgs() const override
    {
        std::vector<std::string> args = QuadrantArgs();
        args[3].replace(args[3].find("duration=2"), 10, "duration=60");
        args.back() = "23";  // -qp
        return args;
    }

    // The right end of the slider's accent fill and knob, in window pixels.
    static int SliderEnd(const Screenshot& shot, const WindowRect& window)
    {
        int end = -1;
        for (int x = 10; x < 890; ++x) {
            const Rgb c = shot.Pixel(window.x + x, window.y + 379);
            if (c.b > c.r + 80)
                end = x;
        }
        return end;
    }
};

TEST_F(LongClipInput, PlayMovesThePositionPauseHoldsItAndStopGoesBackToTheStart)
{
    const auto crop = OpenCrop();
    ASSERT_TRUE(crop);
    const int start = SliderEnd(session.Grab(), *crop);
    ASSERT_GT(start, 19);
    ASSERT_LT(start, 40) << "the knob is not at the start";
    session.ClickIn(*crop, 430, 406);  // Play
    ASSERT_TRUE(WaitUntil([&] { return SliderEnd(session.Grab(), *crop) > start + 10; }, 30000))
        << "the position did not move";
    session.ClickIn(*crop, 430, 406);  // Pause, in Play's place
    const WindowRect slider{0, crop->x, crop->y + 371, 900, 16};
    ASSERT_TRUE(session.WaitForStill(slider));
    const int paused = SliderEnd(session.Grab(), *crop);
    EXPECT_GT(paused, start + 10);
    EXPECT_FALSE(WaitUntil([&] { return SliderEnd(session.Grab(), *crop) != paused; }, 1500))
        << "the position moved while paused";
    session.ClickIn(*crop, 470, 406);  // Stop
    EXPECT_TRUE(WaitUntil([&] { return SliderEnd(session.Grab(), *crop) == start; }, 20000))
        << "Stop did not put the position back";
    session.ClickIn(*crop, kCancel.x, kCancel.y);
    EXPECT_TRUE(session.WaitForWindowGone("^Crop$")) << "playing asked to save changes";
}

// Under half a second: nothing to edit.
class ShortClipInput : public EditingWindowsInput {
protected:
    std::vector<std::string> ClipArgs() const override
    {
        std::vector<std::string> args = QuadrantArgs();
        args[3].replace(args[3].find("duration=2"), 10, "duration=0.4");
        return args;
    }
};

TEST_F(ShortClipInput, AClipUnderHalfASecondGetsTheNoticeAndEmptyViews)
{
    const auto effects = OpenEditor(701, "Edit", false);
    ASSERT_TRUE(effects);
    const auto notice = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(notice) << "no notice";
    session.ClickIn(*notice, 310, 185);  // its one OK button
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    const Screenshot shot = session.Grab();
    EXPECT_TRUE(Near(shot.Pixel(effects->x + kLeftView.x + 40, effects->y + kLeftView.y + 30), 0, 0, 0, 8))
        << "the left view is not empty";
    EXPECT_TRUE(session.WaitForWindow("^Edit$", 1000, 900, 600)) << "the window closed";
    session.ClickIn(*effects, kOk.x, kOk.y);
    EXPECT_TRUE(session.WaitForWindowGone("^Edit$"));
}

// Whether the screen shows the frame's dashes (opaque red and yellow cells)
// in column x of the left view, between rows 40 and 80.
bool DashesAt(const Screenshot& shot, const WindowRect& window, int x)
{
    int red = 0;
    int yellow = 0;
    for (int y = 40; y < 80; ++y) {
        const Rgb c = shot.Pixel(window.x + kLeftView.x + x, window.y + kLeftView.y + y);
        red += Near(c, 255, 0, 0, 8) ? 1 : 0;
        yellow += Near(c, 255, 255, 0, 8) ? 1 : 0;
    }
    return red >= 16 && yellow >= 12;
}

TEST_F(EditingWindowsInput, ReopeningShowsWhatWasKeptTheFrameWhereItWasLeftAndTheEffectPressed)
{
    auto crop = OpenCrop();
    ASSERT_TRUE(crop);
    DragFrameCornerTo(*crop, 220, 165);  // the frame's right edge: view column 220
    session.ClickIn(*crop, kOk.x, kOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Crop$"));
    crop = OpenCrop();
    ASSERT_TRUE(crop);
    const Screenshot reopened = session.Grab();
    EXPECT_TRUE(DashesAt(reopened, *crop, 220)) << "the frame is not back where it was left";
    EXPECT_FALSE(DashesAt(reopened, *crop, 439)) << "the frame is on the whole picture";
    session.ClickIn(*crop, kCancel.x, kCancel.y);  // nothing changed: no question
    ASSERT_TRUE(session.WaitForWindowGone("^Crop$"));
    EXPECT_FALSE(session.WaitForWindow("^Tips$", 1000, 400, 210));

    // Noise, then Cancel and "yes" to saving it.
    auto effects = OpenEffects();
    ASSERT_TRUE(effects);
    const Place noise = EffectButton(9);
    const Place none = EffectButton(0);
    auto accent = [&](const WindowRect& w, Place p) {
        const Rgb c = session.Grab().Pixel(w.x + p.x - 20, w.y + p.y - 18);
        return c.b > c.r + 80;
    };
    EXPECT_TRUE(accent(*effects, none)) << "\"None\" is not pressed for a task without effects";
    session.ClickIn(*effects, noise.x, noise.y);
    session.ClickIn(*effects, kCancel.x, kCancel.y);
    const auto question = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(question) << "Cancel did not ask to save the changes";
    session.ClickIn(*question, kTipsOk.x, kTipsOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Edit$"));
    effects = OpenEffects();
    ASSERT_TRUE(effects);
    session.MoveIn(*effects, 450, 20);  // no hover look on the buttons
    EXPECT_TRUE(WaitUntil([&] { return accent(*effects, noise) && !accent(*effects, none); }, 10000))
        << "the saved Noise is not shown pressed";
    session.ClickIn(*effects, kCancel.x, kCancel.y);
    EXPECT_TRUE(session.WaitForWindowGone("^Edit$"));
}

TEST_F(EditingWindowsInput, ResetPutsTheFrameOnTheWholePictureAndUndoesTheTurns)
{
    const auto crop = OpenCrop();
    ASSERT_TRUE(crop);
    // The right view (440 x 330 at 456,34) shows the picture's top left at
    // its own top left until something turns it.
    const int rightX = crop->x + 456 + 40;
    const int rightY = crop->y + 34 + 30;
    DragFrameCornerTo(*crop, 329, 246);  // three quarters, white at its bottom right
    session.ClickIn(*crop, kRotateRight.x, kRotateRight.y);
    session.ClickIn(*crop, kRotateRight.x, kRotateRight.y);  // a half turn: white comes to the top left
    ASSERT_TRUE(WaitUntil([&] { return Near(session.Grab().Pixel(rightX, rightY), 255, 255, 255); }, 10000))
        << "the preview is not turned";
    const Place reset{60, 570};
    session.ClickIn(*crop, reset.x, reset.y);
    session.MoveIn(*crop, 450, 20);
    EXPECT_TRUE(WaitUntil([&] { return DashesAt(session.Grab(), *crop, 439); }, 10000))
        << "the frame is not on the whole picture";
    EXPECT_FALSE(DashesAt(session.Grab(), *crop, 329));
    EXPECT_TRUE(Near(session.Grab().Pixel(rightX, rightY), 255, 0, 0)) << "the turn was not undone";
    // Still changed: Cancel asks.
    session.ClickIn(*crop, kCancel.x, kCancel.y);
    const auto question = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(question) << "Cancel after Reset did not ask";
    session.ClickIn(*question, kTipsCancel.x, kTipsCancel.y);
    EXPECT_TRUE(session.WaitForWindowGone("^Crop$"));
}

TEST_F(MainWindowTest, AMissingOldFilmClipEndsTheProgramWithItsCode)
{
    fs::remove(session.Home() + "data/oldfilm.dat");
    ASSERT_TRUE(session.Start("orvanta", {}, "Tips", 400, 210)) << session.ProgramLog();
    const WindowRect text{0, session.Main().x + 76, session.Main().y + 44, 308, 80};
    EXPECT_TRUE(WaitUntil([&] { return session.Grab().InkLines(text) == 1; }, 20000)) << "no one-line notice";
    session.Click(270 + 40, 185);  // the notice's one OK button
    ASSERT_TRUE(WaitUntil([&] { return !session.Running(); }, 20000)) << "the program went on";
    EXPECT_FALSE(session.WaitForWindow("^Orvanta$", 500, 1000, 650));
}

}  // namespace
}  // namespace orvanta::gui
