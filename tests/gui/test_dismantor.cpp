// dismantor by real clicks and keys on an installation made by
// scripts/install.sh in the session's home, run as installed there: the
// offer, the confirmation, the removal with its window, the success message
// and the farewell page. dismantor removes the installation of its own
// folder, whatever ORVANTA_HOME names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/gui/failure_screen.h"
#include "tests/gui/fake_browser.h"
#include "tests/gui/support/gui_session.h"
#include "tests/support/media_tools.h"

namespace fs = std::filesystem;

namespace orvanta::gui {
namespace {

// The offer window's buttons (399 x 475).
constexpr int kOfferOkX = 334, kOfferOkY = 436;
constexpr int kBuyX = 175, kBuyY = 423;

class DismantorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.DisplayReady()) << "Xvfb did not start";
        // The harness runs programs with HOME one above the program home.
        userHome = fs::path(session.Home()).parent_path().parent_path().string();
        // Home() ends in a slash, so the first parent_path() only drops that slash and the second
        // climbs one folder: "/t/user/app/" gives "/t/user/app", then "/t/user".
        dataHome = userHome + "/.local/share";
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }
    void TearDown() override
    {
        // The variable belongs to the whole test process, so it is taken back before the next test
        // runs.
        unsetenv("XDG_DATA_HOME");
        if (HasFailure())
            ReportFailureScreen(session);
    }

    // Installs into the session's home, emptied first: installation takes
    // only a new or empty folder or an earlier installation.
    void Install() const
    {
        fs::remove_all(fs::path(session.Home()).parent_path());
        const test::ProgramResult installed =
            test::RunProgram({ORVANTA_SOURCE_DIR "/scripts/install.sh", ORVANTA_PROGRAM_DIR, session.Home()},
                             {"HOME=" + userHome, "XDG_DATA_HOME=" + dataHome});
        ASSERT_EQ(installed.exitCode, 0) << installed.output;
        ASSERT_TRUE(fs::exists(DesktopEntry()));
    }
    std::string DesktopEntry() const { return dataHome + "/applications/orvanta.desktop"; }

    // The dismantor of the installation in folder (with its trailing "/").
    void StartAndPassTheOffer(const std::string& folder)
    {
        ASSERT_TRUE(session.Start(folder + "dismantor", {}, "Tip", 399, 475))
            << "no offer window\n" << session.ProgramLog();
        session.Click(kOfferOkX, kOfferOkY);
    }
    void StartAndPassTheOffer() { StartAndPassTheOffer(session.Home()); }

    // The confirmation question: a "Tip" box other than the offer.
    std::optional<WindowRect> WaitForQuestion() const
    {
        std::optional<WindowRect> box;
        WaitUntil([&] {
            box = session.WaitForWindow("^Tip$", 100);
            return box && !(box->width == 399 && box->height == 475);
        }, 20000);
        return box;
    }
    // The next "Tip" box other than before: the message after the question.
    std::optional<WindowRect> WaitForTipAfter(const WindowRect& before, int timeoutMs) const
    {
        std::optional<WindowRect> box;
        WaitUntil([&] {
            box = session.WaitForWindow("^Tip$", 100);
            return box && box->id != before.id;
        }, timeoutMs);
        return box;
    }
    void Answer(const WindowRect& box, const std::string& keys) const
    {
        session.ClickIn(box, 12, 12);  // on the box, off its buttons, to give it the keyboard
        session.Key(keys);
    }

    // Declared before session, so it is constructed first and destroyed last.
    FakeBrowser browser;
    GuiSession session;
    std::string userHome, dataHome;
};

TEST_F(DismantorTest, RemovesTheInstallationThroughItsWindows)
{
    Install();
    StartAndPassTheOffer();
    const auto question = WaitForQuestion();
    ASSERT_TRUE(question) << "no confirmation";
    Answer(*question, "alt+y");

    const auto window = session.WaitForWindow("^Orvanta Uninstall$", 20000);
    ASSERT_TRUE(window) << "no uninstall window";
    // The success message comes after the last line has been removed.
    std::optional<WindowRect> done;
    // The uninstall window has to be found before this wait, since the question just answered
    // carries the same "Tip" title.
    ASSERT_TRUE(WaitUntil([&] {
        done = session.WaitForWindow("^Tip$", 100);
        return done.has_value();
    }, 60000)) << "no success message";
    // Checked while the message is still unanswered: the removal must be complete by the time
    // success is reported, and not merely by the time the program exits.
    EXPECT_FALSE(fs::exists(session.Home())) << "the installation folder stayed";
    EXPECT_FALSE(fs::exists(DesktopEntry()));
    EXPECT_TRUE(fs::is_directory(session.Scratch())) << "the climb went past the first folder that is not empty";
    EXPECT_TRUE(browser.Opened().empty()) << "the farewell page opened before the message was read";

    Answer(*done, "Return");
    EXPECT_TRUE(WaitUntil([&] { return !session.Running(); }, 20000)) << "dismantor kept running";
    EXPECT_TRUE(WaitUntil([&] { return !browser.Opened().empty(); }, 20000));
    // Comparing the whole list also catches a page opened twice or a second, different page.
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://www.orvanta.example/farewell"}));
}

// ORVANTA_HOME names the session's installation; the dismantor of another
// installation removes that other one, its own, and leaves the session's.
TEST_F(DismantorTest, RemovesTheInstallationOfItsOwnFolderWhateverOrvantaHomeNames)
{
    Install();
    const std::string own = session.Scratch() + "/Orvanta/";
    const test::ProgramResult installed =
        test::RunProgram({ORVANTA_SOURCE_DIR "/scripts/install.sh", ORVANTA_PROGRAM_DIR, own},
                         {"HOME=" + userHome, "XDG_DATA_HOME=" + dataHome});
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    StartAndPassTheOffer(own);
    const auto question = WaitForQuestion();
    ASSERT_TRUE(question) << "no confirmation";
    Answer(*question, "alt+y");
    const auto done = WaitForTipAfter(*question, 60000);
    ASSERT_TRUE(done) << "no success message";
    EXPECT_FALSE(fs::exists(own)) << "its own installation stayed";
    EXPECT_TRUE(fs::exists(session.Home() + "format.dat")) << "the installation ORVANTA_HOME names went";
    EXPECT_TRUE(fs::exists(session.Home() + "Uninstall.txt"));
    Answer(*done, "Return");
    EXPECT_TRUE(WaitUntil([&] { return !session.Running(); }, 20000)) << "dismantor kept running";
}

TEST_F(DismantorTest, DecliningTheQuestionRemovesNothing)
{
    Install();
    StartAndPassTheOffer();
    const auto question = WaitForQuestion();
    ASSERT_TRUE(question);
    Answer(*question, "alt+n");
    EXPECT_TRUE(WaitUntil([&] { return !session.Running(); }, 20000));
    // One file from each place: the list and a program file in the home, and the desktop entry
    // outside it.
    EXPECT_TRUE(fs::exists(session.Home() + "Uninstall.txt"));
    EXPECT_TRUE(fs::exists(session.Home() + "format.dat"));
    EXPECT_TRUE(fs::exists(DesktopEntry()));
}

TEST_F(DismantorTest, TheOfferMovesByItsPictureAndItsLargeButtonOpensThePurchasePage)
{
    Install();
    ASSERT_TRUE(session.Start(session.Home() + "dismantor", {}, "Tip", 399, 475)) << session.ProgramLog();
    const WindowRect offer = session.Main();
    session.Drag(200, 200, 260, 230);
    std::optional<WindowRect> moved;
    EXPECT_TRUE(WaitUntil([&] {
        moved = session.Geometry(offer.id);
        return moved && moved->x == offer.x + 60 && moved->y == offer.y + 30;
    }, 20000)) << "the offer did not follow the drag";
    ASSERT_TRUE(moved);
    session.ClickIn(*moved, kBuyX, kBuyY);
    EXPECT_TRUE(WaitUntil([&] { return !session.Running(); }, 20000));
    EXPECT_TRUE(WaitUntil([&] { return !browser.Opened().empty(); }, 20000));
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://www.orvanta.example/buy?offer=stay"}));
    EXPECT_TRUE(fs::exists(session.Home() + "format.dat"));
    EXPECT_TRUE(fs::exists(DesktopEntry()));
}

TEST_F(DismantorTest, AListWithAWrongFirstLineIsAnErrorAndRemovesNothing)
{
    session.WriteHomeFile("Uninstall.txt", "orvanta uninstall\n" + session.Home() + "format.dat\n");
    fs::copy_file(ORVANTA_PROGRAM_DIR "/dismantor", session.Home() + "dismantor");
    StartAndPassTheOffer();
    const auto question = WaitForQuestion();
    ASSERT_TRUE(question);
    Answer(*question, "alt+y");
    // Then "Uninstall error!", again a "Tip" box, while dismantor runs.
    const auto error = WaitForTipAfter(*question, 20000);
    ASSERT_TRUE(error) << "no error message";
    Answer(*error, "Return");
    EXPECT_TRUE(WaitUntil([&] { return !session.Running(); }, 20000));
    EXPECT_TRUE(session.WaitForWindowGone("^Orvanta Uninstall$", 1000));
    EXPECT_TRUE(fs::exists(session.Home() + "format.dat"));
}

}  // namespace
}  // namespace orvanta::gui
