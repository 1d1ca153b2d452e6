// The update check by real clicks on the main window's "Check update"
// button, against a server on 127.0.0.1 that the test starts and holds.

#include <gtest/gtest.h>

#include "tests/gui/failure_screen.h"
#include "tests/gui/fake_browser.h"
#include "tests/gui/support/gui_session.h"
#include "tests/support/loopback_http_server.h"

namespace orvanta::gui {
namespace {

// Places in the main window and in the 400 x 210 update windows.
constexpr int kUpdateButtonX = 769, kUpdateButtonY = 16;
constexpr int kOptionButtonX = 816, kOptionButtonY = 16;
constexpr int kLinkX = 40, kLinkY = 136;
constexpr int kUpdateLogX = 235, kUpdateLogY = 185;
constexpr int kRightButtonX = 340, kRightButtonY = 185;

class UpdateWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.DisplayReady()) << "Xvfb did not start";
        ASSERT_TRUE(server.Listening());
    }
    void TearDown() override
    {
        server.Release();
        if (HasFailure())
            ReportFailureScreen(session);
    }

    void StartWithServer(const std::string& address, const std::string& setup = {})
    {
        session.WriteHomeFile("Se001.ini", setup + "[Update]\nServer=" + address +
                                               "\n[Links]\nUpdateLog=https://example.test/update-log\n");
        ASSERT_TRUE(session.StartOrvanta()) << "no main window\n" << session.ProgramLog();
    }
    void ClickCheckUpdate() const { session.Click(kUpdateButtonX, kUpdateButtonY); }
    // Serves description, clicks "Check update" and waits for the window.
    std::optional<WindowRect> NewVersionWindowFor(const std::string& description)
    {
        server.SetBody(description);
        StartWithServer(server.Url());
        ClickCheckUpdate();
        return session.WaitForWindow("^New Version$", 20000, 400, 210);
    }

    FakeBrowser browser;
    test::LoopbackHttpServer server;
    GuiSession session;
};

TEST_F(UpdateWindowsTest, ANewerVersionShowsItsWindowWhoseLinksOpenInTheBrowser)
{
    const auto window = NewVersionWindowFor("6.5\nOrvanta 6.5 is here.<link>https://example.test/orvanta-6.5\n<download>\n");
    ASSERT_TRUE(window) << "no new-version window";
    session.ClickIn(*window, kLinkX, kLinkY);
    session.ClickIn(*window, kUpdateLogX, kUpdateLogY);
    EXPECT_TRUE(WaitUntil([&] { return browser.Opened().size() == 2; }, 20000));
    EXPECT_EQ(browser.Opened(),
              (std::vector<std::string>{"https://example.test/orvanta-6.5", "https://example.test/update-log"}));
    session.ClickIn(*window, kRightButtonX, kRightButtonY);
    EXPECT_TRUE(session.WaitForWindowGone("^New Version$"));
}

TEST_F(UpdateWindowsTest, ALinkThatIsNotAWebAddressIsShownButNotOpened)
{
    const auto window = NewVersionWindowFor("6.5\nGet it here:<link>/usr/share/orvanta-6.5.run\n<download>\n");
    ASSERT_TRUE(window) << "no new-version window";
    session.ClickIn(*window, kLinkX, kLinkY);
    // The update log opens after the link's click was handled.
    session.ClickIn(*window, kUpdateLogX, kUpdateLogY);
    EXPECT_TRUE(WaitUntil([&] { return !browser.Opened().empty(); }, 20000));
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://example.test/update-log"}));
}

// "Every Week" and six days of use counted: this start is the seventh,
// and the check runs by itself when the main window first shows.
TEST_F(UpdateWindowsTest, TheScheduledCheckRunsAtTheStartThatReachesTheInterval)
{
    server.SetBody("6.5\nNew.<link>https://example.test/6.5\n<download>\n");
    StartWithServer(server.Url(), "[Setup]\nUpdata=1\nAutoupdata=1\nDate=2010-02-02\nDate_count=6\n");
    EXPECT_TRUE(session.WaitForWindow("^New Version$", 20000, 400, 210)) << "no window without a click";
    EXPECT_EQ(session.Ini("Se001.ini", "Setup", "Date_count"), "0");
}

TEST_F(UpdateWindowsTest, TheSameVersionShowsTheNoUpdateWindow)
{
    server.SetBody("6.40\nNothing new.\n<download>\n");
    StartWithServer(server.Url());
    ClickCheckUpdate();
    const auto window = session.WaitForWindow("^No Update$", 20000, 400, 210);
    ASSERT_TRUE(window) << "no no-update window";
    session.ClickIn(*window, kRightButtonX, kRightButtonY);
    EXPECT_TRUE(session.WaitForWindowGone("^No Update$"));
    EXPECT_TRUE(session.Running());
}

// While the server holds its answer the main window still answers clicks:
// its Options window opens and closes; the update window follows the
// answer when the test lets it go.
TEST_F(UpdateWindowsTest, ASlowServerNeverFreezesTheMainWindow)
{
    server.SetBody("6.5\nNew.<link>https://example.test/6.5\n<download>\n");
    server.Hold();
    StartWithServer(server.Url());
    ClickCheckUpdate();
    ASSERT_TRUE(server.WaitForRequests(1, 20000)) << "no request reached the server";

    session.Click(kOptionButtonX, kOptionButtonY);
    const auto options = session.WaitForWindow("^Option$", 20000, 500, 411);
    ASSERT_TRUE(options) << "the main window did not answer while the check waited";
    session.ClickIn(*options, options->width - 18, 13);  // its close box
    ASSERT_TRUE(session.WaitForWindowGone("^Option$"));

    server.Release();
    EXPECT_TRUE(session.WaitForWindow("^New Version$", 20000, 400, 210));
}

TEST_F(UpdateWindowsTest, ADeadServerGetsTheMessageBoxForAManualCheck)
{
    StartWithServer("http://127.0.0.1:" + std::to_string(test::LoopbackHttpServer::DeadPort()) + "/");
    ClickCheckUpdate();
    const auto tips = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(tips) << "no message box";
    session.Key("Return");
    EXPECT_TRUE(session.WaitForWindowGone("^Tips$"));
    EXPECT_TRUE(session.Running());
}

}  // namespace
}  // namespace orvanta::gui
