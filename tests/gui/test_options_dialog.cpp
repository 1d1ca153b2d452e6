// The Options dialog by clicks: a change is written to Se001.ini at once,
// Cancel writes the values at opening back, OK keeps them; the click that
// closes an open drop-down list still reaches the box under it.

#include "tests/gui/main_window_fixture.h"

namespace orvanta::gui {
namespace {

// The Options window (500 x 411): its pages start at (115,28).
constexpr Place kSoundCheck{115 + 25 + 7, 28 + 194 + 9};
constexpr Place kPerformanceSide{1 + 57, 54 + 13};
constexpr Place kCoreList{115 + 106 + 40, 28 + 37 + 11};
constexpr Place kBatchList{115 + 274 + 47, 28 + 36 + 11};
constexpr Place kOptionOk{308 + 40, 379 + 11};
constexpr Place kOptionCancel{397 + 40, 379 + 11};

class OptionsInput : public MainWindowTest {
protected:
    std::optional<WindowRect> OpenOptions()
    {
        session.Click(kOptionButton.x, kOptionButton.y);
        return session.WaitForWindow("^Option$", 20000, 500, 411);
    }
    bool IniBecomes(const std::string& key, const std::string& value) const
    {
        return WaitUntil([&] { return session.Ini("Se001.ini", "Setup", key) == value; }, 20000);
    }
};

TEST_F(OptionsInput, ACheckBoxChangeIsWrittenAndCancelRestoresIt)
{
    StartOrvanta();
    auto options = OpenOptions();
    ASSERT_TRUE(options);
    session.ClickIn(*options, kSoundCheck.x, kSoundCheck.y);
    EXPECT_TRUE(IniBecomes("Sound", "0")) << "unticking the sound box wrote nothing";
    session.ClickIn(*options, kOptionCancel.x, kOptionCancel.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Option$"));
    EXPECT_TRUE(IniBecomes("Sound", "1")) << "Cancel did not restore the sound setting";
}

TEST_F(OptionsInput, CoreNumberOneChosenInItsListIsKeptByOk)
{
    StartOrvanta();
    auto options = OpenOptions();
    ASSERT_TRUE(options);
    session.ClickIn(*options, kPerformanceSide.x, kPerformanceSide.y);
    ASSERT_TRUE(session.WaitForStill(*options));
    // The wheel over the list, turned away from the user, steps up to its
    // first item, "1" (there are at most as many items as processors).
    session.MoveIn(*options, kCoreList.x, kCoreList.y);
    session.Xdotool({"click", "--repeat", "64", "--delay", "20", "4"});
    EXPECT_TRUE(IniBecomes("CpuCore", "0"));
    session.ClickIn(*options, kOptionOk.x, kOptionOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Option$"));
    EXPECT_EQ(session.Ini("Se001.ini", "Setup", "CpuCore"), "0");
}

TEST_F(OptionsInput, TheClickThatClosesADropDownListReachesTheBoxUnderIt)
{
    StartOrvanta();
    auto options = OpenOptions();
    ASSERT_TRUE(options);
    const size_t windows = session.VisibleWindows().size();
    session.ClickIn(*options, kBatchList.x, kBatchList.y);
    ASSERT_TRUE(WaitUntil([&] { return session.VisibleWindows().size() > windows; }, 20000))
        << "the list did not drop down";
    // The sound box lies left of the dropped list: one click closes the
    // list and unticks the box.
    session.ClickIn(*options, kSoundCheck.x, kSoundCheck.y);
    EXPECT_TRUE(WaitUntil([&] { return session.VisibleWindows().size() == windows; }, 20000)) << "the list stayed open";
    EXPECT_TRUE(IniBecomes("Sound", "0")) << "the click that closed the list was lost";
    EXPECT_EQ(session.Ini("Se001.ini", "Setup", "BatchCount").value_or("0"), "0") << "the list took the click";
}

}  // namespace
}  // namespace orvanta::gui
