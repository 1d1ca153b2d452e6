// The mouse wheel over a list taller than its 470 visible pixels: one notch
// towards the user moves the rows 30 pixels up (the list scrolls down), one
// notch away brings them back.

#include "tests/gui/main_window_fixture.h"

namespace orvanta::gui {
namespace {

class TaskListWheel : public MainWindowTest {};

TEST_F(TaskListWheel, OneNotchScrollsThirtyPixelsTheWayTheWheelTurns)
{
    std::vector<std::string> clips;
    for (int i = 0; i < 6; ++i)
        clips.push_back(MakeClip("clip" + std::to_string(i) + ".mp4", VideoClipArgs("libx264", "aac")));
    StartOrvanta();
    AddByTyping(clips);
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 4; }, 30000));

    // Rows of the list (not the scroll bar), between the rows' tops and the
    // bottom less one notch.
    const WindowRect& w = session.Main();
    const WindowRect rows{0, w.x + kListAt.x + 10, w.y + kListAt.y + 40, 700, 380};
    // Between the row's boxes, where no tooltip opens over the rows.
    const Place over{kListAt.x + 450, kListAt.y + 200};
    session.Move(over.x, over.y);
    ASSERT_TRUE(session.WaitForStill(rows));
    const Screenshot top = session.Grab();

    session.Wheel(over.x, over.y, 1);
    ASSERT_TRUE(WaitUntil([&] { return !session.Grab().Same(top, rows); }, 20000)) << "the list did not move";
    ASSERT_TRUE(session.WaitForStill(rows));
    const Screenshot down = session.Grab();
    EXPECT_TRUE(down.Same(top, rows, 30)) << "rows did not move up by 30 pixels";

    session.Wheel(over.x, over.y, -1);
    EXPECT_TRUE(WaitUntil([&] { return session.Grab().Same(top, rows); }, 20000)) << "the notch back did not return";
}

}  // namespace
}  // namespace orvanta::gui
