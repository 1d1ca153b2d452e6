// The Setting window under a real mouse: Clear leaves its lists disabled,
// and Cancel with "Do you want to save changes?" declined takes the tasks
// back with the lists.

#include "tests/gui/main_window_fixture.h"

namespace orvanta::gui {
namespace {

// The Setting window (650 x 460): its resolution and bit-rate lists, OK and Cancel.
constexpr Place kSizeListBlank{24 + 200, 70 + 12};
constexpr Place kBitRateList{288 + 60, 70 + 12};
constexpr Place kSettingOk{450 + 40, 421 + 13};
constexpr Place kSettingCancel{546 + 40, 421 + 13};
constexpr Place kTipsCancel{346, 185};

class SettingWindowInput : public MainWindowTest {
protected:
    std::optional<WindowRect> OpenSetting()
    {
        session.Click(kSettingButton.x, kSettingButton.y);
        auto window = session.WaitForWindow("^Setting$", 20000, 650, 460);
        if (window)
            session.WaitForStill(*window);
        return window;
    }
    Rgb At(const WindowRect& window, Place p) const { return session.Grab().Pixel(window.x + p.x, window.y + p.y); }
};

TEST_F(SettingWindowInput, ClearLeavesTheListsDisabled)
{
    const std::string clip = MakeClip("one.mp4", VideoClipArgs("libx264", "aac"));
    StartOrvanta();
    AddByTyping({clip});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));

    auto setting = OpenSetting();
    ASSERT_TRUE(setting);
    const Rgb enabled = At(*setting, kSizeListBlank);
    EXPECT_EQ(enabled.r + enabled.g + enabled.b, 3 * 255) << "the filled list is not white";
    session.ClickIn(*setting, kSettingOk.x, kSettingOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Setting$"));

    session.Click(kClearButton.x, kClearButton.y);
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 0; }, 20000));
    setting = OpenSetting();
    ASSERT_TRUE(setting);
    const Rgb cleared = At(*setting, kSizeListBlank);
    EXPECT_EQ(cleared.r, 245) << "the list is still enabled after Clear";
    EXPECT_EQ(cleared.b, 248);
}

TEST_F(SettingWindowInput, DecliningToSaveOnCancelTakesTheTasksBack)
{
    // Long enough for the estimated size to follow the bit rate.
    const std::string clip = MakeClip("long.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=120",
                                                   "-c:v", "libx264", "-preset", "ultrafast"});
    StartOrvanta();
    AddByTyping({clip});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));
    session.Move(500, 30);
    const WindowRect& w = session.Main();
    const Place size = RowPoint(0, 10 + 470, 55);
    const WindowRect sizeText{0, w.x + size.x, w.y + size.y, 90, 18};
    ASSERT_TRUE(session.WaitForStill(sizeText));
    const Screenshot before = session.Grab();

    auto setting = OpenSetting();
    ASSERT_TRUE(setting);
    // Another bit rate: the wheel over the list steps through its items.
    const Screenshot shown = session.Grab();
    session.MoveIn(*setting, kBitRateList.x, kBitRateList.y);
    session.Xdotool({"click", "--repeat", "3", "--delay", "80", "5"});
    const WindowRect list{0, setting->x + kBitRateList.x - 50, setting->y + kBitRateList.y - 8, 100, 16};
    ASSERT_TRUE(WaitUntil([&] { return !session.Grab().Same(shown, list); }, 20000)) << "the list did not change";
    session.ClickIn(*setting, kSettingCancel.x, kSettingCancel.y);
    const auto question = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(question) << "no \"Do you want to save changes?\"";
    session.ClickIn(*question, kTipsCancel.x, kTipsCancel.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Setting$"));
    session.Move(500, 30);
    ASSERT_TRUE(session.WaitForStill(sizeText));
    EXPECT_TRUE(session.Grab().Same(before, sizeText)) << "the task kept the bit rate the lists no longer show";
}

}  // namespace
}  // namespace orvanta::gui
