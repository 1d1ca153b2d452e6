// The main window under the keyboard, as a new user tries it: the task list
// answers the arrows, Home, End, Shift, Ctrl+A, Space, Delete and Enter
// (scrolling the current row into view); a right press selects its row
// before the row menu opens; Tab walks the controls in reading order with a
// visible focus frame; the dialogs close with Esc and accept with Enter;
// Ctrl+O adds files and Ctrl+Return starts the run.

#include "tests/gui/main_window_fixture.h"

#include <filesystem>

namespace orvanta::gui {
namespace {

namespace fs = std::filesystem;

// A blank spot of a row (paint-box x, row-relative y): the row's own
// background, white when normal, pale blue when selected.
constexpr int kRowBlankX = 300;
constexpr int kRowBlankY = 72;

class KeyboardInput : public MainWindowTest {
protected:
    // Adds count short clips and waits until the rows show.
    void StartWithClips(int count)
    {
        std::vector<std::string> clips;
        for (int i = 0; i < count; ++i)
            clips.push_back(MakeClip("key" + std::to_string(i) + ".mp4",
                                     {"-f", "lavfi", "-i", "testsrc=size=96x64:rate=25:duration=0.6", "-f", "lavfi",
                                      "-i", "sine=duration=0.6", "-c:v", "libx264", "-c:a", "aac", "-shortest"}));
        StartOrvanta();
        AddByTyping(clips);
        ASSERT_TRUE(WaitUntil([&] { return RowsShown() == std::min(count, 4); }, 30000));
        // The window takes the keyboard back from the closed dialog (a
        // window manager would give it back), away from any control.
        session.Click(500, 30);
    }

    // Whether the row whose top lies at paint-box y top shows selected.
    bool SelectedAt(const Screenshot& shot, int top) const
    {
        const WindowRect& w = session.Main();
        const Rgb c = shot.Pixel(w.x + kListAt.x + kRowBlankX, w.y + kListAt.y + top + kRowBlankY);
        return c.r < 245 && c.b > c.r + 10;
    }
    // Rows 0 to 3 at scroll position 0: which show selected.
    std::vector<bool> Selection() const
    {
        const Screenshot shot = session.Grab();
        std::vector<bool> rows;
        for (int r = 0; r < 4; ++r)
            rows.push_back(SelectedAt(shot, kFirstRowTop + r * kRowHeight));
        return rows;
    }
    bool SelectionBecomes(const std::vector<bool>& rows) const
    {
        return WaitUntil([&] { return Selection() == rows; }, 20000);
    }

    // The screen area that differs from before: the focus frame's control.
    static WindowRect Changed(const Screenshot& before, const Screenshot& after)
    {
        int left = after.width, top = after.height, right = -1, bottom = -1;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                const Rgb a = before.Pixel(x, y);
                const Rgb b = after.Pixel(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        return right < 0 ? WindowRect{} : WindowRect{0, left, top, right - left + 1, bottom - top + 1};
    }

    std::vector<std::string> Outputs() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(session.Home() + "OutputVideo"))
            files.push_back(entry.path().string());
        return files;
    }
};

TEST_F(KeyboardInput, TheTaskListMovesSelectsTicksRemovesAndPreviewsByKeyAndARightPressSelectsFirst)
{
    StartWithClips(5);
    session.Key("Home");
    ASSERT_TRUE(SelectionBecomes({true, false, false, false})) << "Home did not select the first row";
    session.Key("Down");
    EXPECT_TRUE(SelectionBecomes({false, true, false, false})) << "Down did not move the selection";
    session.Key("shift+Down");
    EXPECT_TRUE(SelectionBecomes({false, true, true, false})) << "Shift+Down did not extend it";
    // Space unticks both (the current row was ticked); Ctrl+A and Space tick all.
    session.Key("space");
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 2; }, 20000)) << "Space did not untick the selected rows";
    session.Key("ctrl+a");
    EXPECT_TRUE(SelectionBecomes({true, true, true, true})) << "Ctrl+A did not select every row";
    session.Key("space");
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 4; }, 20000)) << "Space did not tick the selection";

    // End selects the fifth row and scrolls it into view: the list moves
    // up by 60 pixels, so that the row's bottom meets the list's.
    session.Key("End");
    const int shownTop = kFirstRowTop + 4 * kRowHeight - 60;
    EXPECT_TRUE(WaitUntil([&] { return SelectedAt(session.Grab(), shownTop); }, 20000))
        << "End did not bring the last row into view";
    EXPECT_FALSE(SelectedAt(session.Grab(), shownTop - kRowHeight));

    // Delete removes it as its close icon does; four rows fit again.
    session.Key("Delete");
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 4 && Selection()[3]; }, 20000))
        << "Delete did not remove the row (or the row before did not become current)";

    // Enter previews the current row; Esc closes the player.
    session.Key("Return");
    ASSERT_TRUE(session.WaitForWindow(kPlayerWindow, 30000, 689, 473)) << "Enter did not open the preview";
    session.Key("Escape");
    ASSERT_TRUE(session.WaitForWindowGone(kPlayerWindow)) << "Esc did not close the player";

    // A right press on the first row selects it before its menu shows.
    const std::vector<WindowRect> before = session.VisibleWindows();
    const Place first = RowPoint(0, 400, 40);
    session.Click(first.x, first.y, 3);
    ASSERT_TRUE(WaitUntil([&] { return session.VisibleWindows().size() > before.size(); }, 20000)) << "no row menu";
    EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, false}))
        << "the menu opened over the old selection";
    session.Key("Escape");
}

TEST_F(KeyboardInput, TabWalksTheControlsInReadingOrderAndTheDialogsAndShortcutsAnswerTheKeys)
{
    StartWithClips(1);
    ASSERT_TRUE(session.WaitForStill(session.Main()));
    const Screenshot rest = session.Grab();
    // The controls in reading order from the list on (client rectangles).
    const std::vector<std::pair<const char*, WindowRect>> order = {
        {"profile button", {0, 760, 152, 237, 40}}, {"settings", {0, 769, 548, 216, 32}},
        {"output folder", {0, 106, 613, 370, 15}},  {"browse", {0, 480, 609, 36, 24}},
        {"open folder", {0, 521, 609, 36, 24}},     {"merge switch", {0, 600, 604, 172, 30}},
        {"completion", {0, 796, 604, 30, 30}},      {"start", {0, 836, 597, 150, 44}},
        {"facebook", {0, 703, 1, 42, 30}},          {"update", {0, 748, 1, 42, 30}},
        {"option", {0, 793, 1, 46, 30}},            {"help", {0, 843, 1, 36, 30}},
        {"menu", {0, 880, 1, 40, 30}},              {"minimise", {0, 923, 1, 38, 30}},
        {"close", {0, 963, 1, 36, 30}},             {"add", {0, 12, 66, 112, 36}},
        {"add menu", {0, 124, 66, 22, 36}},         {"download", {0, 158, 66, 112, 36}},
        {"downloaded", {0, 278, 66, 124, 36}},      {"merge", {0, 410, 66, 104, 36}},
        {"clear", {0, 652, 66, 88, 36}},            {"task list", {0, 1, 115, 728, 470}},
    };
    const WindowRect& w = session.Main();
    for (const auto& [name, place] : order) {
        session.Key("Tab");
        WindowRect frame;
        ASSERT_TRUE(WaitUntil([&] {
            frame = Changed(rest, session.Grab());
            return frame.width > 0 && frame.x >= w.x + place.x - 1 && frame.y >= w.y + place.y - 1 &&
                   frame.x + frame.width <= w.x + place.x + place.width + 1 &&
                   frame.y + frame.height <= w.y + place.y + place.height + 1;
        }, 10000)) << "Tab did not reach the " << name << " with a visible frame; the screen changed at "
                   << frame.x - w.x << "," << frame.y - w.y << " " << frame.width << "x" << frame.height;
    }

    // Esc cancels a dialog, Enter accepts it: the sound box unticked and
    // accepted with Enter stays unticked.
    session.Click(kOptionButton.x, kOptionButton.y);
    auto options = session.WaitForWindow("^Option$", 20000, 500, 411);
    ASSERT_TRUE(options);
    session.Key("Escape");
    ASSERT_TRUE(session.WaitForWindowGone("^Option$")) << "Esc did not close the Options window";
    session.Click(kOptionButton.x, kOptionButton.y);
    options = session.WaitForWindow("^Option$", 20000, 500, 411);
    ASSERT_TRUE(options);
    session.ClickIn(*options, 115 + 25 + 7, 28 + 194 + 9);
    ASSERT_TRUE(WaitUntil([&] { return session.Ini("Se001.ini", "Setup", "Sound") == "0"; }, 20000));
    session.Key("Return");
    ASSERT_TRUE(session.WaitForWindowGone("^Option$")) << "Enter did not accept the Options window";
    EXPECT_EQ(session.Ini("Se001.ini", "Setup", "Sound"), "0");
    session.Click(kSettingButton.x, kSettingButton.y);
    ASSERT_TRUE(session.WaitForWindow("^Setting$", 20000));
    session.Key("Return");
    EXPECT_TRUE(session.WaitForWindowGone("^Setting$")) << "Enter did not accept the Setting window";

    // Ctrl+O opens the add dialog; Ctrl+Return starts the run, which ends
    // with its completion question. (A click first gives the keyboard back
    // to the window, as a window manager does when a dialog closes.)
    session.Click(500, 30);
    session.Key("ctrl+o");
    ASSERT_TRUE(session.WaitForWindow("^Open$")) << "Ctrl+O opened no add dialog";
    session.Key("Escape");
    ASSERT_TRUE(session.WaitForWindowGone("^Open$"));
    session.Click(500, 30);
    session.Key("ctrl+Return");
    const auto tips = session.WaitForWindow("^Tips$", 60000, 400, 210);
    ASSERT_TRUE(tips) << "Ctrl+Return started no run";
    session.Key("Escape");
    EXPECT_TRUE(session.WaitForWindowGone("^Tips$"));
    ASSERT_EQ(Outputs().size(), 1u);
    EXPECT_TRUE(test::Ffprobe(Outputs()[0]).ok);
}

}  // namespace
}  // namespace orvanta::gui
