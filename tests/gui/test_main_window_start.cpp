// The program starts into its main window and ends by its close button.

#include "tests/gui/main_window_fixture.h"

namespace orvanta::gui {
namespace {

TEST_F(MainWindowTest, StartsIntoTheMainWindowAndTheCloseButtonEndsIt)
{
    StartOrvanta();
    EXPECT_EQ(session.Main().width, 1000);
    EXPECT_EQ(session.Main().height, 650);
    // The header band is darker than the canvas below it.
    const Screenshot shot = session.Grab();
    const Rgb header = shot.Pixel(session.Main().x + 500, session.Main().y + 20);
    const Rgb canvas = shot.Pixel(session.Main().x + 900, session.Main().y + 80);
    EXPECT_LT(header.r + header.g + header.b, canvas.r + canvas.g + canvas.b);

    session.Click(kCloseButton.x, kCloseButton.y);
    EXPECT_TRUE(WaitUntil([&] { return !session.Running(); }, 20000)) << "the program kept running";
}

TEST_F(MainWindowTest, EndsWhenTheSessionAsksItTo)
{
    StartOrvanta();
    // TERM, then KILL after a grace period: -1 means it had to be killed.
    EXPECT_NE(session.Stop(), -1) << "SIGTERM did not end the program";
}

}  // namespace
}  // namespace orvanta::gui
