// The merge window under a real mouse: two merge items built by dragging
// (a selection rectangle, then a tile dragged onto an item's bar), OK, and
// the run that converts and joins them into two files.

#include "tests/gui/main_window_fixture.h"

#include <algorithm>
#include <filesystem>

namespace orvanta::gui {
namespace {

namespace fs = std::filesystem;

constexpr Place kMergeButton{462, 84};
constexpr Place kTipsCancel{346, 185};
// The merge window (911 x 612): its paint box and buttons.
constexpr Place kBoard{51, 36};
constexpr Place kNewItem{20 + 40, 575 + 13};
constexpr Place kMergeOk{711 + 40, 573 + 14};

class MergeWindowInput : public MainWindowTest {
protected:
    std::optional<WindowRect> OpenMerge()
    {
        session.Click(kMergeButton.x, kMergeButton.y);
        auto window = session.WaitForWindow("^Merge$", 20000, 911, 612);
        if (window)
            session.WaitForStill(*window);
        return window;
    }
    // A point of the merge window's paint box, in main-window pixels (the
    // session's drags are relative to the main window).
    Place InBoard(const WindowRect& merge, int x, int y) const
    {
        return {merge.x - session.Main().x + kBoard.x + x, merge.y - session.Main().y + kBoard.y + y};
    }
    void DragInBoard(const WindowRect& merge, int fromX, int fromY, int toX, int toY) const
    {
        const Place from = InBoard(merge, fromX, fromY);
        const Place to = InBoard(merge, toX, toY);
        session.Drag(from.x, from.y, to.x, to.y);
    }
    std::vector<std::string> Outputs() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(session.Home() + "OutputVideo"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(MergeWindowInput, TwoItemsBuiltByDraggingBecomeTwoFiles)
{
    std::vector<std::string> clips;
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"})
        clips.push_back(MakeClip(name, VideoClipArgs("libx264", "aac")));
    StartOrvanta();
    AddByTyping(clips);
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 4; }, 60000)) << "the four rows did not show";

    const auto merge = OpenMerge();
    ASSERT_TRUE(merge) << "no merge window";
    // A rectangle from an empty place over the first two tiles (x 1..181).
    DragInBoard(*merge, 5, 110, 150, 30);
    session.ClickIn(*merge, kNewItem.x, kNewItem.y);
    // The third video alone makes the second item...
    const Place third = InBoard(*merge, 46, 31);
    session.Click(third.x, third.y);
    session.ClickIn(*merge, kNewItem.x, kNewItem.y);
    // ...and the fourth, now the only loose tile, is dragged onto its bar
    // (row 1 at y 386) after its first video.
    DragInBoard(*merge, 46, 31, 136 + 92 + 40, 386 + 30);
    const std::string shot = ::testing::TempDir() + "/merge_window_two_items.png";
    session.SaveScreenshot(shot);
    session.ClickIn(*merge, kMergeOk.x, kMergeOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Merge$")) << "OK did not close the merge window";
    // No "one video" notice: both items hold two videos.
    EXPECT_FALSE(session.WaitForWindow("^Tips$", 1000, 400, 210));

    session.Click(kStartButton.x, kStartButton.y);
    const auto done = session.WaitForWindow("^Tips$", 120000, 400, 210);
    ASSERT_TRUE(done) << "no completion question";
    session.ClickIn(*done, kTipsCancel.x, kTipsCancel.y);  // open no file manager
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));

    ASSERT_EQ(Outputs(), (std::vector<std::string>{"Merge Item 1.mp4", "Merge Item 2.mp4"}));
    for (const std::string& name : Outputs()) {
        const test::ProbedFile probed = test::Ffprobe(session.Home() + "OutputVideo/" + name);
        ASSERT_TRUE(probed.ok) << name;
        EXPECT_EQ(probed.count("video"), 1) << name;
        EXPECT_EQ(probed.count("audio"), 1) << name;
        EXPECT_NEAR(probed.duration, 2.0, 0.2) << name;
    }
    EXPECT_TRUE(fs::is_empty(session.Home() + "MergeVideo")) << "temporary parts were left";
}

}  // namespace
}  // namespace orvanta::gui

namespace orvanta::gui {
namespace {

constexpr Place kMergeCancel{807 + 40, 573 + 14};
constexpr Place kNoticeOk{270 + 40, 172 + 13};
constexpr Place kJoinCheck{600 + 86, 604 + 15};
// A pixel inside the first mission bar (row 0 at y 321), clear of its text.
constexpr Place kFirstBar{51 + 700, 36 + 321 + 30};

TEST_F(MergeWindowInput, CancelAsksToSaveAndAMissionOfOneVideoIsIgnored)
{
    std::vector<std::string> clips;
    for (const char* name : {"a.mp4", "b.mp4"})
        clips.push_back(MakeClip(name, VideoClipArgs("libx264", "aac")));
    StartOrvanta();
    AddByTyping(clips);
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 2; }, 60000));

    auto merge = OpenMerge();
    ASSERT_TRUE(merge);
    const auto barShown = [&](const WindowRect& window) {
        const Rgb c = session.Grab().Pixel(window.x + kFirstBar.x, window.y + kFirstBar.y);
        return c.r == 222 && c.g == 223 && c.b == 230;  // the bar's fill, not the canvas
    };
    ASSERT_FALSE(barShown(*merge));
    const Place first = InBoard(*merge, 46, 31);
    session.Click(first.x, first.y);
    session.ClickIn(*merge, kNewItem.x, kNewItem.y);
    ASSERT_TRUE(WaitUntil([&] { return barShown(*merge); }, 20000)) << "no bar for the new item";

    // Cancel asks; declining forgets the item.
    session.ClickIn(*merge, kMergeCancel.x, kMergeCancel.y);
    auto question = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(question) << "no \"Do you want to save changes?\"";
    session.ClickIn(*question, kTipsCancel.x, kTipsCancel.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Merge$"));
    merge = OpenMerge();
    ASSERT_TRUE(merge);
    EXPECT_FALSE(barShown(*merge)) << "the declined item came back";

    // An item of one video: OK tells so and leaves both tasks as they were.
    session.Click(first.x, first.y);
    session.ClickIn(*merge, kNewItem.x, kNewItem.y);
    ASSERT_TRUE(WaitUntil([&] { return barShown(*merge); }, 20000));
    session.ClickIn(*merge, kMergeOk.x, kMergeOk.y);
    const auto notice = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(notice) << "no notice about the item of one video";
    session.ClickIn(*notice, kNoticeOk.x, kNoticeOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Merge$"));
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 2; }, 20000)) << "the tasks did not stay";

    // The merge switch explains itself once.
    EXPECT_EQ(session.Ini("Se001.ini", "Setup", "Merge_Tip").value_or("0"), "0");
    session.Click(kJoinCheck.x, kJoinCheck.y);
    const auto tip = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(tip) << "no explanation of \"Merge into one file\"";
    session.ClickIn(*tip, kNoticeOk.x, kNoticeOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    EXPECT_TRUE(WaitUntil([&] { return session.Ini("Se001.ini", "Setup", "Merge_Tip") == "1"; }, 20000));
}

}  // namespace
}  // namespace orvanta::gui
