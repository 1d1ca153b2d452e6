// The editing windows a row opens, under a real mouse and keyboard: the
// trim window from the row's trim icon, a section set by dragging its two
// markers, OK, and a conversion whose output really is that section; the
// source information window from the row menu, its values read back the
// way a user copies them (selected with the mouse, read from the X
// selection).

#include "tests/gui/main_window_fixture.h"

#include <filesystem>

namespace orvanta::gui {
namespace {

namespace fs = std::filesystem;

// The trim window (900 x 600) and its places, client pixels.
constexpr Place kStartMarker{12, 483};
constexpr Place kEndMarker{888, 483};
constexpr Place kPreviewCentre{450, 238};
constexpr Place kTrimOk{740, 574};
constexpr Place kTrimCancel{836, 574};
constexpr Place kTrimReset{580, 515};
constexpr Place kPlaySection{398, 515};
const WindowRect kPlayButtonArea{0, 300, 500, 36, 30};
constexpr int kProgressY = 482;
constexpr int kTrackWidth = 866;
// The message box's "OK" and "Cancel" (no).
constexpr Place kTipsOk{246, 185};
constexpr Place kTipsCancel{346, 185};
// The information window (450 x 555): a row's edit box starts at x 132.
constexpr int kInfoEditX = 200;
constexpr int kNameRowY = 71;
constexpr int kResolutionRowY = 305;
constexpr int kFrameRateRowY = 335;
constexpr int kChannelsRowY = 479;

class TrimAndInfoInput : public MainWindowTest {
protected:
    // Presses the left button at from, moves in steps to to and releases,
    // all within window.
    void DragIn(const WindowRect& window, Place from, Place to) const
    {
        session.MoveIn(window, from.x, from.y);
        session.Xdotool({"mousedown", "1"});
        const int steps = 10;
        for (int i = 1; i <= steps; ++i)
            session.MoveIn(window, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        session.Xdotool({"mouseup", "1"});
    }

    // Adds clip and waits until the row's trim icon rests; its area.
    WindowRect AddAndFindTrimIcon(const std::string& clip)
    {
        StartOrvanta();
        AddByTyping({clip});
        EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));
        const Place icon = RowPoint(0, 634, 90);
        const WindowRect& w = session.Main();
        const WindowRect area{0, w.x + icon.x - 13, w.y + icon.y - 10, 26, 21};
        session.Move(500, 30);
        EXPECT_TRUE(session.WaitForStill(area));
        return area;
    }

    std::optional<WindowRect> OpenTrim() const
    {
        const Place icon = RowPoint(0, 634, 90);
        session.Click(icon.x, icon.y);
        return session.WaitForWindow("^Trim$", 20000, 900, 600);
    }

    std::vector<std::string> Outputs() const
    {
        std::vector<std::string> files;
        const std::string folder = session.Home() + "OutputVideo";
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                files.push_back(entry.path().string());
        return files;
    }

    // The text of an information row: a triple click selects it, and the
    // X primary selection holds what is selected.
    std::string RowText(const WindowRect& info, int y) const
    {
        session.MoveIn(info, kInfoEditX, y);
        session.Xdotool({"click", "--repeat", "3", "--delay", "60", "1"});
        std::string text;
        WaitUntil([&] {
            const test::ProgramResult r =
                test::RunProgram({"xclip", "-display", session.Display(), "-o", "-selection", "primary"});
            text = r.exitCode == 0 ? r.out : std::string();
            return !text.empty();
        }, 10000);
        return text;
    }
};

TEST_F(TrimAndInfoInput, DraggedMarkersSetTheSectionThatIsConverted)
{
    // One key frame at the start only: a released marker must still keep
    // its place, not snap back to the key frame the preview seeks from.
    const std::string clip = MakeClip("ten.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=10",
                                                  "-f", "lavfi", "-i", "sine=frequency=440:duration=10", "-c:v",
                                                  "libx264", "-preset", "ultrafast", "-g", "250", "-c:a", "aac",
                                                  "-shortest"});
    const double duration = test::Ffprobe(clip).duration;
    const WindowRect iconArea = AddAndFindTrimIcon(clip);
    const Screenshot before = session.Grab();

    const auto trim = OpenTrim();
    ASSERT_TRUE(trim) << "the trim icon opened no trim window";
    // The main window's player shows the first picture in the preview panel.
    EXPECT_TRUE(WaitUntil([&] {
        const Rgb c = session.Grab().Pixel(trim->x + kPreviewCentre.x, trim->y + kPreviewCentre.y);
        return c.r + c.g + c.b > 150;
    }, 20000)) << "the preview stayed black";
    // The start marker 2 s in, the end marker 3 s before the end.
    const int startPixels = static_cast<int>(2.0 / duration * kTrackWidth + 0.5);
    const int endPixels = static_cast<int>(3.0 / duration * kTrackWidth + 0.5);
    DragIn(*trim, kStartMarker, {kStartMarker.x + startPixels, kStartMarker.y});
    DragIn(*trim, kEndMarker, {kEndMarker.x - endPixels, kEndMarker.y});
    session.ClickIn(*trim, kTrimOk.x, kTrimOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Trim$")) << "OK did not close the trim window";

    // The row's trim icon shows that a section is set.
    session.Move(500, 30);
    EXPECT_TRUE(WaitUntil([&] { return !session.Grab().Same(before, iconArea); }, 20000))
        << "the trim icon does not show the set section";

    session.Click(kStartButton.x, kStartButton.y);
    const auto tips = session.WaitForWindow("^Tips$", 120000, 400, 210);
    ASSERT_TRUE(tips) << "no completion question";
    session.ClickIn(*tips, kTipsCancel.x, kTipsCancel.y);  // open no file manager
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    const auto files = Outputs();
    ASSERT_EQ(files.size(), 1u);
    const test::ProbedFile probed = test::Ffprobe(files[0]);
    ASSERT_TRUE(probed.ok) << files[0];
    EXPECT_NEAR(probed.duration, duration - 5.0, 0.35) << "the output is not the 2 s .. end - 3 s section";
}

TEST_F(TrimAndInfoInput, CancelAfterResetAsksToSaveAndSavingClearsTheSection)
{
    const std::string clip = MakeClip("four.mp4", VideoClipArgs("libx264", "aac", 4));
    const WindowRect iconArea = AddAndFindTrimIcon(clip);
    const Screenshot unset = session.Grab();
    auto trim = OpenTrim();
    ASSERT_TRUE(trim);
    DragIn(*trim, kStartMarker, {kStartMarker.x + 300, kStartMarker.y});
    session.ClickIn(*trim, kTrimOk.x, kTrimOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Trim$"));
    session.Move(500, 30);
    ASSERT_TRUE(WaitUntil([&] { return !session.Grab().Same(unset, iconArea); }, 20000)) << "no section set";

    // Reset, then Cancel and "No": nothing is saved, the section stays set.
    trim = OpenTrim();
    ASSERT_TRUE(trim);
    session.ClickIn(*trim, kTrimReset.x, kTrimReset.y);
    session.ClickIn(*trim, kTrimCancel.x, kTrimCancel.y);
    auto declined = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(declined) << "Cancel after Reset did not ask to save";
    session.ClickIn(*declined, kTipsCancel.x, kTipsCancel.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Trim$"));
    session.Move(500, 30);
    ASSERT_TRUE(session.WaitForStill(iconArea));
    EXPECT_FALSE(session.Grab().Same(unset, iconArea)) << "a Reset that was not saved cleared the section";

    // Reset, then Cancel: the window asks, and saving stores the whole source.
    trim = OpenTrim();
    ASSERT_TRUE(trim);
    session.ClickIn(*trim, kTrimReset.x, kTrimReset.y);
    session.ClickIn(*trim, kTrimCancel.x, kTrimCancel.y);
    const auto tips = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(tips) << "Cancel after Reset did not ask \"Do you want to save changes?\"";
    session.ClickIn(*tips, kTipsOk.x, kTipsOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    ASSERT_TRUE(session.WaitForWindowGone("^Trim$"));
    session.Move(500, 30);
    EXPECT_TRUE(WaitUntil([&] { return session.Grab().Same(unset, iconArea); }, 20000))
        << "the trim icon still shows a section";
}

TEST_F(TrimAndInfoInput, PlaySectionPausesOncePastTheSectionsEnd)
{
    const std::string clip = MakeClip("five.mp4", VideoClipArgs("libx264", "aac", 5));
    const double duration = test::Ffprobe(clip).duration;
    AddAndFindTrimIcon(clip);
    const auto trim = OpenTrim();
    ASSERT_TRUE(trim);
    const int startPixels = static_cast<int>(1.0 / duration * kTrackWidth + 0.5);
    const int endPixels = static_cast<int>(2.5 / duration * kTrackWidth + 0.5);
    DragIn(*trim, kStartMarker, {kStartMarker.x + startPixels, kStartMarker.y});
    DragIn(*trim, kEndMarker, {kEndMarker.x - endPixels, kEndMarker.y});
    const int endLeft = kEndMarker.x - 5 - endPixels;
    const WindowRect playArea{0, trim->x + kPlayButtonArea.x, trim->y + kPlayButtonArea.y, kPlayButtonArea.width,
                              kPlayButtonArea.height};
    session.MoveIn(*trim, 450, 300);
    ASSERT_TRUE(session.WaitForStill(playArea));
    const Screenshot idle = session.Grab();

    session.ClickIn(*trim, kPlaySection.x, kPlaySection.y);
    session.MoveIn(*trim, 450, 300);
    ASSERT_TRUE(WaitUntil([&] { return !session.Grab().Same(idle, playArea); }, 20000)) << "Pause never showed";
    // Play comes back once playback has passed the section's end.
    ASSERT_TRUE(WaitUntil([&] { return session.Grab().Same(idle, playArea); }, 30000)) << "playback did not pause";
    const auto accent = [&](int x) {
        const Rgb c = session.Grab().Pixel(trim->x + x, trim->y + kProgressY);
        return c.b > 200 && c.r < 80;
    };
    EXPECT_TRUE(accent(endLeft - 20)) << "the progress did not reach the section's end";
    EXPECT_FALSE(accent(endLeft + 40)) << "playback went on past the section's end";
}

TEST_F(TrimAndInfoInput, SourceFileInformationShowsTheFilesFacts)
{
    const std::string clip = MakeClip("facts.mkv", {"-f", "lavfi", "-i", "testsrc=size=176x144:rate=30000/1001:duration=2",
                                                    "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-ac", "2",
                                                    "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac",
                                                    "-shortest"});
    StartOrvanta();
    AddByTyping({clip});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));

    const Place row = RowPoint(0, 450, 40);
    session.Click(row.x, row.y, 3);
    const WindowRect& w = session.Main();
    ASSERT_TRUE(session.WaitForWindowAt(w.x + row.x, w.y + row.y)) << "no row menu";
    // " Source File Information" is the last item of a file row's menu.
    session.Key("Up");
    session.Key("Return");
    const auto info = session.WaitForWindow("^INFO$", 20000, 450, 555);
    ASSERT_TRUE(info) << "the menu item opened no information window";
    EXPECT_EQ(RowText(*info, kNameRowY), "facts.mkv");
    EXPECT_EQ(RowText(*info, kResolutionRowY), "176 X 144 pixels");
    EXPECT_EQ(RowText(*info, kFrameRateRowY), "29.97 fps");
    EXPECT_EQ(RowText(*info, kChannelsRowY), "2");
    session.Key("Escape");
    EXPECT_TRUE(session.WaitForWindowGone("^INFO$"));
}

}  // namespace
}  // namespace orvanta::gui
