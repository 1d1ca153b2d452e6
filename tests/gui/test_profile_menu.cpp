// The profile menu under a real mouse: a tab click switches the page, an
// icon click chooses that profile (Se001.ini and the summary follow), and
// a press outside the menu closes it without choosing and without doing
// what the press would do there; Esc closes it too.

#include "tests/gui/main_window_fixture.h"

namespace orvanta::gui {
namespace {

// The menu panel opens at (73,152); its canvas starts 8 pixels in. Tabs are
// 65 x 30, the first icon of a page is 64 x 64 at canvas (16,40).
constexpr Place kCanvas{73 + 8, 152 + 8};
Place Tab(int page) { return {kCanvas.x + 65 * page + 32, kCanvas.y + 15}; }
constexpr Place kFirstIcon{kCanvas.x + 16 + 32, kCanvas.y + 40 + 32};
constexpr int kAudioPage = 3;
constexpr int kHdPage = 4;
constexpr int kFirstAudioProfile = 17;  // "MP3 - MPEG Layer-3 Audio"
constexpr int kFirstHdProfile = 30;

class ProfileMenuInput : public MainWindowTest {
protected:
    WindowRect Panel() const
    {
        const WindowRect& w = session.Main();
        return {0, w.x + 73, w.y + 152, 926, 306};
    }
    WindowRect Summary() const
    {
        const WindowRect& w = session.Main();
        return {0, w.x + 770, w.y + 465, 220, 70};
    }
    void OpenMenu()
    {
        session.Click(kProfileButton.x, kProfileButton.y);
        ASSERT_TRUE(session.WaitForStill(Panel())) << "the menu kept moving";
    }
    void ChooseFirstIconOf(int page)
    {
        session.Click(Tab(page).x, Tab(page).y);
        ASSERT_TRUE(session.WaitForStill(Panel()));
        session.Click(kFirstIcon.x, kFirstIcon.y);
    }
    bool DefaultIs(int profile) const
    {
        return WaitUntil([&] { return session.Ini("Se001.ini", "ProFiles", "Default") == std::to_string(profile); },
                         20000);
    }
};

TEST_F(ProfileMenuInput, IconsOfTwoTabsChooseTheirProfiles)
{
    StartOrvanta();
    const Screenshot before = session.Grab();

    OpenMenu();
    ChooseFirstIconOf(kAudioPage);
    ASSERT_TRUE(DefaultIs(kFirstAudioProfile)) << "the Audio tab's first icon was not chosen";
    EXPECT_TRUE(session.WaitForStill(Summary()));
    const Screenshot audio = session.Grab();
    EXPECT_FALSE(audio.Same(before, Summary())) << "the summary did not change";

    OpenMenu();
    ChooseFirstIconOf(kHdPage);
    ASSERT_TRUE(DefaultIs(kFirstHdProfile)) << "the HD tab's first icon was not chosen";
    // The recent list is written after the default, one slot at a time, with
    // the top slot last: once it holds the choice, the list is complete.
    EXPECT_TRUE(WaitUntil(
        [&] { return session.Ini("Se001.ini", "ProFiles", "Recent_1") == std::to_string(kFirstHdProfile); }, 20000));
    EXPECT_EQ(session.Ini("Se001.ini", "ProFiles", "Recent_2"), std::to_string(kFirstAudioProfile));
    EXPECT_EQ(session.Ini("Se001.ini", "LastClick", "Root"), "HD");
    EXPECT_EQ(session.Ini("Se001.ini", "LastClick", "Subitem"), std::to_string(kFirstHdProfile));
    EXPECT_TRUE(session.WaitForStill(Summary()));
    EXPECT_FALSE(session.Grab().Same(audio, Summary()));
}

TEST_F(ProfileMenuInput, APressOutsideClosesTheMenuWithoutChoosing)
{
    StartOrvanta();
    const Screenshot closed = session.Grab();
    OpenMenu();
    EXPECT_FALSE(session.Grab().Same(closed, Panel())) << "the menu did not open";
    // Below the panel, on the empty list.
    session.Click(300, 520);
    EXPECT_TRUE(WaitUntil([&] { return session.Grab().Same(closed, Panel()); }, 20000)) << "the menu stayed open";
    EXPECT_FALSE(session.Ini("Se001.ini", "LastClick", "Subitem").has_value());
}

TEST_F(ProfileMenuInput, APressOnARowsCloseIconOnlyClosesTheMenuAndEscClosesItToo)
{
    const std::string clip = MakeClip("clip.mp4", VideoClipArgs("libx264", "aac"));
    StartOrvanta();
    AddByTyping({clip});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));
    session.Move(500, 30);
    ASSERT_TRUE(session.WaitForStill(session.Main()));
    const Screenshot closed = session.Grab();

    OpenMenu();
    ASSERT_FALSE(session.Grab().Same(closed, Panel())) << "the menu did not open";
    // The row's close icon lies above the panel.
    const Place close = RowPoint(0, 714, 12);
    session.Click(close.x, close.y);
    EXPECT_TRUE(WaitUntil([&] { return session.Grab().Same(closed, Panel()); }, 20000)) << "the menu stayed open";
    EXPECT_EQ(RowsShown(), 1) << "the press that closed the menu also removed the row";

    session.Move(500, 30);
    OpenMenu();
    ASSERT_FALSE(session.Grab().Same(closed, Panel()));
    session.Move(500, 30);  // the profile button, under the panel's top, loses its hover look
    session.Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return session.Grab().Same(closed, Panel()); }, 20000)) << "Esc left the menu open";
    EXPECT_EQ(RowsShown(), 1);
    EXPECT_FALSE(session.Ini("Se001.ini", "LastClick", "Subitem").has_value());
}

}  // namespace
}  // namespace orvanta::gui
