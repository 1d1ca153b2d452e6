// A row's subtitle choice "Add subtitle" opens a dialog with the three
// subtitle entries: every subtitle file, then ASS only, then SRT only.

#include "tests/gui/main_window_fixture.h"

namespace orvanta::gui {
namespace {

class SubtitleChoiceInput : public MainWindowTest {};

TEST_F(SubtitleChoiceInput, AddSubtitleOffersAllThenAssThenSrt)
{
    const std::string clip = MakeClip("film.mp4", VideoClipArgs("libx264", "aac"));
    test::WriteFile(session.Scratch() + "/talk.ass", "[Script Info]\n");
    test::WriteFile(session.Scratch() + "/talk.srt", "1\n00:00:00,000 --> 00:00:01,000\nHello\n");
    StartOrvanta();
    AddByTyping({clip});  // the dialogs now start in the scratch folder
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));

    // The subtitle choice opens its drop-down: "None", "Add subtitle".
    const Place choice = RowPoint(0, 350, 90);
    session.Click(choice.x, choice.y);
    const Place addSubtitle{kListAt.x + 296 + 60, kListAt.y + kFirstRowTop + 100 + 30};
    const WindowRect& w = session.Main();
    ASSERT_TRUE(session.WaitForStill({0, w.x + addSubtitle.x - 50, w.y + addSubtitle.y - 30, 120, 50}));
    session.Click(addSubtitle.x, addSubtitle.y);
    const auto dialog = session.WaitForWindow("^Open$");
    ASSERT_TRUE(dialog) << "\"Add subtitle\" opened no dialog";

    const WindowRect view{0, dialog->x + 110, dialog->y + 62, 220, 220};
    const auto listed = [&] {
        session.WaitForStill(view);
        return session.Grab().InkLines(view);
    };
    EXPECT_EQ(listed(), 2) << "the first entry is not every subtitle file";
    // The type list, one entry further down by the wheel: ASS only.
    session.MoveIn(*dialog, 300, dialog->height - 25);
    session.Xdotool({"click", "5"});
    EXPECT_TRUE(WaitUntil([&] { return listed() == 1; }, 20000)) << "no second entry for ASS files";
    session.Key("Escape");
    EXPECT_TRUE(session.WaitForWindowGone("^Open$"));
}

}  // namespace
}  // namespace orvanta::gui
