// The task list survives a crash, under real input: three files added and a
// trim section set on one, the program killed with SIGKILL, started again
// and "Restore the 3 tasks of the last session?" answered Yes: three rows,
// the section kept. A source that went missing meanwhile is named and left
// out, No starts empty, and a clean exit leaves nothing to offer.

#include "tests/gui/main_window_fixture.h"

#include <signal.h>

#include <filesystem>

namespace orvanta::gui {
namespace {

namespace fs = std::filesystem;

// The trim window (900 x 600), its start marker and OK; the message box's
// OK (yes) and Cancel (no) of a question, and the OK of a notice.
constexpr Place kStartMarker{12, 483};
constexpr Place kTrimOk{740, 574};
constexpr Place kTipsOk{246, 185};
constexpr Place kTipsCancel{346, 185};
constexpr Place kNoticeOk{310, 185};

class TaskListRecoveryInput : public MainWindowTest {
protected:
    std::optional<std::string> Kept(const std::string& section, const std::string& key) const
    {
        return session.Ini("TaskList.ini", section, key);
    }
    bool KeptFileExists() const { return fs::exists(session.Home() + "TaskList.ini"); }

    // The program's end as a crash or a power loss would make it.
    void KillHard()
    {
        const std::string pid = session.Xdotool({"getwindowpid", std::to_string(session.Main().id)});
        ASSERT_FALSE(pid.empty()) << "no process for the main window";
        ASSERT_EQ(kill(std::stoi(pid), SIGKILL), 0);
        ASSERT_TRUE(WaitUntil([&] { return !session.Running(); }, 20000));
    }

    // Starts the program again and answers the restore question.
    void RestartAndAnswer(bool yes)
    {
        StartOrvanta();
        const auto tips = session.WaitForWindow("^Tips$", 20000, 400, 210);
        ASSERT_TRUE(tips) << "no restore question";
        const Place answer = yes ? kTipsOk : kTipsCancel;
        session.ClickIn(*tips, answer.x, answer.y);
    }

    // The trim icon of a row, in screen pixels.
    WindowRect TrimIcon(int row) const
    {
        const Place icon = RowPoint(row, 634, 90);
        return {0, session.Main().x + icon.x - 13, session.Main().y + icon.y - 10, 26, 21};
    }

    // Whether the second row shows another trim icon than the third (a
    // set section), with the first row current and the mouse away, so that
    // neither is highlighted.
    bool SecondRowShowsASection() const
    {
        const Place first = RowPoint(0, 300, 30);
        session.Click(first.x, first.y);
        session.Move(500, 30);
        session.WaitForStill(TrimIcon(1));
        session.WaitForStill(TrimIcon(2));
        const Screenshot shot = session.Grab();
        return !shot.Same(shot, TrimIcon(1), kRowHeight);
    }

    void DragIn(const WindowRect& window, Place from, Place to) const
    {
        session.MoveIn(window, from.x, from.y);
        session.Xdotool({"mousedown", "1"});
        for (int i = 1; i <= 10; ++i)
            session.MoveIn(window, from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
        session.Xdotool({"mouseup", "1"});
    }
};

TEST_F(TaskListRecoveryInput, AfterAKillTheThreeTasksComeBackWithTheirSection)
{
    const std::string a = MakeClip("first.mp4", VideoClipArgs("libx264", "aac", 4));
    const std::string b = MakeClip("second clip.mp4", VideoClipArgs("libx264", "aac", 4));
    const std::string c = MakeClip("third.mkv", VideoClipArgs("libx264", "aac", 4));
    StartOrvanta();
    AddByTyping({a, b, c});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 3; }, 30000)) << RowsShown() << " rows shown";

    // A section on the second row, by dragging its start marker.
    const Place icon = RowPoint(1, 634, 90);
    session.Move(500, 30);
    ASSERT_TRUE(session.WaitForStill(TrimIcon(1)));
    session.Click(icon.x, icon.y);
    const auto trim = session.WaitForWindow("^Trim$", 20000, 900, 600);
    ASSERT_TRUE(trim) << "the trim icon opened no trim window";
    DragIn(*trim, kStartMarker, {kStartMarker.x + 300, kStartMarker.y});
    session.ClickIn(*trim, kTrimOk.x, kTrimOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Trim$"));
    // Kept on disk after the change, before anything else happens.
    ASSERT_TRUE(WaitUntil([&] { return Kept("Task2", "TrimSet") == "1"; }, 20000)) << "the section was not kept";
    // The second row is the list's second task.
    const std::optional<std::string> start = Kept("Task2", "TrimStart");
    const std::optional<std::string> source = Kept("Task2", "SourceFile");
    ASSERT_TRUE(start && *start != "0");
    ASSERT_TRUE(SecondRowShowsASection());

    KillHard();
    ASSERT_TRUE(KeptFileExists());
    RestartAndAnswer(true);
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 3; }, 30000)) << RowsShown() << " rows shown";
    EXPECT_TRUE(SecondRowShowsASection()) << "the section did not come back";
    EXPECT_EQ(Kept("Task2", "TrimStart"), start);
    EXPECT_EQ(Kept("Task2", "SourceFile"), source);
}

TEST_F(TaskListRecoveryInput, AMissingSourceIsLeftOutAndNoStartsEmpty)
{
    const std::string a = MakeClip("stays.mp4", VideoClipArgs("libx264", "aac"));
    const std::string b = MakeClip("goes.mp4", VideoClipArgs("libx264", "aac"));
    StartOrvanta();
    AddByTyping({a, b});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 2; }, 30000));
    ASSERT_TRUE(WaitUntil([&] { return Kept("TaskList", "Count") == "2"; }, 20000));
    KillHard();
    fs::remove(b);

    RestartAndAnswer(true);
    // Then the notice that names what went missing.
    ASSERT_TRUE(WaitUntil([&] { return Kept("TaskList", "Count") == "1"; }, 20000));
    const auto notice = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(notice) << "the missing source was not named";
    session.ClickIn(*notice, kNoticeOk.x, kNoticeOk.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000)) << RowsShown() << " rows shown";
    EXPECT_EQ(Kept("Task1", "SourceFile"), a);

    KillHard();
    RestartAndAnswer(false);
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    EXPECT_TRUE(WaitUntil([&] { return !KeptFileExists(); }, 20000)) << "No keeps the old list";
    EXPECT_EQ(RowsShown(), 0);
}

TEST_F(TaskListRecoveryInput, ACleanExitLeavesNothingToRestore)
{
    const std::string a = MakeClip("clean.mp4", VideoClipArgs("libx264", "aac"));
    StartOrvanta();
    AddByTyping({a});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));
    ASSERT_TRUE(WaitUntil([&] { return KeptFileExists(); }, 20000));
    session.Click(kCloseButton.x, kCloseButton.y);
    ASSERT_TRUE(WaitUntil([&] { return !session.Running(); }, 30000)) << "the close button did not end the program";
    EXPECT_FALSE(KeptFileExists());
}

}  // namespace
}  // namespace orvanta::gui
