// Files given on the command line, as a file manager's "Open With" starts
// the program: the first start adds its files to the task list, a second
// start hands its own to the running copy, which adds them too.

#include "tests/gui/main_window_fixture.h"

namespace orvanta::gui {
namespace {

class OpenWith : public MainWindowTest {};

TEST_F(OpenWith, StartFilesAndASecondStartsFilesBecomeRows)
{
    const std::string first = MakeClip("first.mp4", VideoClipArgs("libx264", "aac"));
    const std::string second = MakeClip("second clip.mkv", VideoClipArgs("libx264", "aac"));
    const std::string third = MakeClip("third #3.mp4", VideoClipArgs("mpeg4", "aac"));
    StartOrvanta({first, second});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 2; }, 30000)) << session.ProgramLog();

    // The way a file manager names it: a file URI, percent-encoded.
    std::string uri = "file://";
    for (const char c : third)
        uri += c == ' ' ? std::string("%20") : c == '#' ? std::string("%23") : std::string(1, c);
    EXPECT_EQ(session.StartAgain("orvanta", {uri}), 0) << "the second start ends at once";
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 3; }, 30000)) << session.ProgramLog();
    EXPECT_TRUE(session.Running());
}

}  // namespace
}  // namespace orvanta::gui
