// Adding sources through the open dialog, as a user does: each way of
// adding opens with its own type entry, and every path typed is added.

#include "tests/gui/main_window_fixture.h"

namespace orvanta::gui {
namespace {

class AddFilesInput : public MainWindowTest {
protected:
    // The entries the open dialog lists in its file view (the dialog opens in
    // the folder of the last files added). Closes the dialog again.
    // menuItem: 0 the add button, 1 "Add Videos", 2 "Add Audios" of the add menu.
    int ListedFiles(int menuItem)
    {
        if (menuItem == 0) {
            session.Click(kAddButton.x, kAddButton.y);
        } else {
            session.Click(kAddMenuArrow.x, kAddMenuArrow.y);
            // The menu drops from the add button's lower left corner.
            const auto menu = session.WaitForWindowAt(session.Main().x + 12, session.Main().y + 102);
            if (!menu)
                return -2;
            // Two items of equal height.
            session.ClickIn(*menu, menu->width / 2, menu->height * (2 * menuItem - 1) / 4);
        }
        const auto dialog = session.WaitForWindow("^Open$");
        if (!dialog)
            return -1;
        // The file view: right of the side bar, below the column titles.
        const WindowRect view{0, dialog->x + 110, dialog->y + 62, 220, 220};
        session.WaitForStill(view);
        const int lines = session.Grab().InkLines(view);
        session.Key("Escape");
        session.WaitForWindowGone("^Open$");
        return lines;
    }
};

TEST_F(AddFilesInput, ThreeTypedPathsOfThreeKindsAreAllAddedAndEachWayOpensItsEntry)
{
    const std::string mp4 = MakeClip("movie.mp4", VideoClipArgs("libx264", "aac"));
    const std::string avi = MakeClip("home.avi", VideoClipArgs("mpeg4", "libmp3lame"));
    const std::string mp3 = MakeClip("song.mp3", ToneArgs());
    StartOrvanta();
    AddByTyping({mp4, avi, mp3});
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 3; }, 30000)) << RowsShown() << " rows shown";

    // "All Supported Files" lists all three, "Add Videos" the two videos,
    // "Add Audios" the tone.
    EXPECT_EQ(ListedFiles(0), 3);
    EXPECT_EQ(ListedFiles(1), 2);
    EXPECT_EQ(ListedFiles(2), 1);
}

TEST_F(AddFilesInput, OnePathTypedAloneIsAdded)
{
    const std::string avi = MakeClip("alone.avi", VideoClipArgs("mpeg4", "libmp3lame"));
    StartOrvanta();
    AddByTyping({avi}, kAddButton, false);
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000)) << RowsShown() << " rows shown";
}

}  // namespace
}  // namespace orvanta::gui
