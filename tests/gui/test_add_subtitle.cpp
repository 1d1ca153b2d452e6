// "Add subtitle" from a row's subtitle drop-down, as a user does it: the
// path typed into the open dialog, the conversion started with the start
// button, and the text found in the output frames by the ffmpeg program.

#include <filesystem>

#include "tests/gui/main_window_fixture.h"
#include "tests/support/subtitle_fixtures.h"

namespace orvanta::gui {
namespace {

// The subtitle choice of a row (paint-box x 296 to 424, row y +80 to +99)
// and the drop-down below it: 20-pixel items from row y +100.
constexpr int kSubtitleChoiceX = 360;
constexpr int kSubtitleChoiceY = 90;
constexpr int kDropdownTop = 100;
constexpr int kDropdownItem = 20;
// The completion button and its menu, which drops from the button's lower left.
constexpr Place kAfterButton{811, 619};
constexpr Place kAfterMenu{796, 634};
// The row's thumbnail, which starts the preview.
constexpr Place kThumbnailPlace{79, 170};

class AddSubtitleInput : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        out = session.Scratch() + "/out";
        std::filesystem::create_directories(out);
        session.WriteHomeFile("Se001.ini", "[Setup]\nOutputDIR=" + out + "/\n");
    }

    // Clicks entry of row 0's subtitle drop-down.
    void ChooseSubtitleEntry(int entry)
    {
        const Place choice = RowPoint(0, kSubtitleChoiceX, kSubtitleChoiceY);
        const Place item = RowPoint(0, kSubtitleChoiceX, kDropdownTop + entry * kDropdownItem + kDropdownItem / 2);
        // The list is drawn in the window: wait until the entries show
        // where the list was not.
        const Place left = RowPoint(0, 300, kDropdownTop);
        const WindowRect entries{0, session.Main().x + left.x, session.Main().y + left.y, 120,
                                 (entry + 1) * kDropdownItem};
        session.Move(500, 600);
        session.WaitForStill(entries);
        const Screenshot closed = session.Grab();
        session.Click(choice.x, choice.y);
        ASSERT_TRUE(WaitUntil([&] { return !session.Grab().Same(closed, entries); }, 10000))
            << "the drop-down did not open";
        session.WaitForStill(entries);
        session.Click(item.x, item.y);
    }

    void TypeIntoOpenDialog(const std::string& path)
    {
        const auto dialog = session.WaitForWindow("^Open$");
        ASSERT_TRUE(dialog) << "the open dialog did not appear";
        session.MoveIn(*dialog, dialog->width / 2, dialog->height / 2);
        session.Type(path);
        session.Key("Return");
        ASSERT_TRUE(session.WaitForWindowGone("^Open$")) << "the open dialog stayed open";
    }

    // "No Action" when the batch ends: nothing asks, nothing opens.
    void ChooseNoCompletionAction()
    {
        session.Click(kAfterButton.x, kAfterButton.y);
        const auto menu = session.WaitForWindowAt(session.Main().x + kAfterMenu.x, session.Main().y + kAfterMenu.y);
        ASSERT_TRUE(menu) << "the completion menu did not open";
        session.ClickIn(*menu, menu->width / 2, menu->height / 12);  // the first of six items
        ASSERT_TRUE(WaitUntil([&] { return !session.Geometry(menu->id).has_value(); }, 10000));
    }

    // Row 0's subtitle choice text, on the screen.
    WindowRect ChoiceText() const
    {
        const Place at = RowPoint(0, 303, 83);
        return {0, session.Main().x + at.x, session.Main().y + at.y, 85, 17};
    }
    // The screen with the pointer away from the list, once the row is still.
    Screenshot ChoiceShown() const
    {
        session.Move(500, 600);
        session.WaitForStill(ChoiceText());
        return session.Grab();
    }

    std::string OutputFile() const
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(out, ec))
            if (entry.path().extension() == ".mp4")
                return entry.path().string();
        return {};
    }

    // The 3 s clip's output, once complete: the MP4 index is written last,
    // so once ffprobe reads the whole length the file is whole.
    bool WaitForCompleteOutput() const
    {
        return WaitUntil(
            [&] {
                const std::string file = OutputFile();
                return !file.empty() && test::Ffprobe(file).duration > 2.5;
            },
            120000, 250);
    }

    std::string out;
};

TEST_F(AddSubtitleInput, TypedSrtIsBurntIntoTheConvertedFrames)
{
    const std::string scratch = session.Scratch();
    const std::string clip = test::MakeBlackClip(scratch, "movie.mp4", false);
    const std::string srt = test::MakeSubtitleSrt(scratch, "words.srt");
    ASSERT_FALSE(clip.empty());
    StartOrvanta();
    AddByTyping({clip});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000)) << "the clip was not added";

    // An MP4 without subtitle streams: "None", "Add subtitle".
    ChooseSubtitleEntry(1);
    TypeIntoOpenDialog(srt);
    ChooseNoCompletionAction();
    session.Click(kStartButton.x, kStartButton.y);

    ASSERT_TRUE(WaitForCompleteOutput()) << "no complete output file";
    const std::string output = OutputFile();
    test::TempDir check;
    EXPECT_GT(test::BrightSubtitlePixels(check.path(), output, 1.5), 20) << "text while the entry is due";
    EXPECT_EQ(test::BrightSubtitlePixels(check.path(), output, 0.5), 0) << "no text before it";
}

TEST_F(AddSubtitleInput, CancelledDialogAndUnreadableFileGoBackToNoneWithTheNotice)
{
    const std::string scratch = session.Scratch();
    const std::string clip = test::MakeBlackClip(scratch, "movie.mp4", false);
    const std::string notSubtitles = scratch + "/notes.srt";
    test::WriteFile(notSubtitles, "just words\n");
    StartOrvanta();
    AddByTyping({clip});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000)) << "the clip was not added";

    const Screenshot none = ChoiceShown();

    ChooseSubtitleEntry(1);
    TypeIntoOpenDialog(notSubtitles);
    ASSERT_TRUE(session.WaitForWindow("^Tips$", 10000)) << "no notice for a file that does not load";
    session.Key("Return");
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    EXPECT_TRUE(ChoiceShown().Same(none, ChoiceText())) << "the choice did not go back to None";

    ChooseSubtitleEntry(1);
    ASSERT_TRUE(session.WaitForWindow("^Open$"));
    session.Key("Escape");
    ASSERT_TRUE(session.WaitForWindowGone("^Open$"));
    EXPECT_TRUE(ChoiceShown().Same(none, ChoiceText())) << "the choice did not go back to None";

    // A file that loads keeps "Add subtitle" shown.
    ChooseSubtitleEntry(1);
    TypeIntoOpenDialog(test::MakeSubtitleSrt(scratch, "words.srt"));
    EXPECT_FALSE(ChoiceShown().Same(none, ChoiceText()));
}

// The preview plays the row with its subtitles. Played on past the second
// of two entries, it once left the task's place in them there, and the run
// that followed lost the first entry while it reported success.
TEST_F(AddSubtitleInput, AnEntryBeforeWhereThePreviewGotIsStillBurnt)
{
    const std::string scratch = session.Scratch();
    const std::string clip = test::MakeBlackClip(scratch, "movie.mp4", false);
    const std::string srt = scratch + "/two.srt";
    test::WriteFile(srt, "1\r\n00:00:00,500 --> 00:00:01,200\r\nFIRST\r\n\r\n"
                         "2\r\n00:00:01,800 --> 00:00:02,600\r\nSECOND\r\n");
    StartOrvanta();
    AddByTyping({clip});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000)) << "the clip was not added";
    ChooseSubtitleEntry(1);
    TypeIntoOpenDialog(srt);

    session.Click(kThumbnailPlace.x, kThumbnailPlace.y);
    const auto play = session.WaitForWindow(kPlayerWindow, 30000, 689, 473);
    ASSERT_TRUE(play) << "the player window did not open";
    // The clip's noise changes every picture: once pictures come, one that
    // stays still is the preview at its end, past both entries.
    const WindowRect picture{0, play->x, play->y + 21, 689, 401};
    const Screenshot opened = session.Grab();
    ASSERT_TRUE(WaitUntil([&] { return !session.Grab().Same(opened, picture); }, 30000)) << "no picture came";
    EXPECT_TRUE(session.WaitForStill(picture, 30000)) << "the preview did not end";
    session.ClickIn(*play, 689 - 11, 10);  // its close button
    ASSERT_TRUE(session.WaitForWindowGone(kPlayerWindow)) << "the player stayed open";

    ChooseNoCompletionAction();
    session.Click(kStartButton.x, kStartButton.y);
    ASSERT_TRUE(WaitForCompleteOutput()) << "no complete output file";
    test::TempDir check;
    EXPECT_GT(test::BrightSubtitlePixels(check.path(), OutputFile(), 0.85), 20) << "the first entry was lost";
    EXPECT_GT(test::BrightSubtitlePixels(check.path(), OutputFile(), 2.2), 20) << "the second entry";
}

}  // namespace
}  // namespace orvanta::gui
