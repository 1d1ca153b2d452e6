// The update check off the user-interface thread: the event loop keeps
// running while the server holds its answer, and the result arrives on
// the loop's thread; what the user then sees follows the check's kind.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include <memory>
#include <thread>

#include "info/message_box.h"
#include "info/update_checker.h"
#include "info/update_new_window.h"
#include "info/update_none_window.h"
#include "info/update_presenter.h"
#include "platform/desktop_actions.h"
#include "tests/info/qt_app.h"
#include "tests/info/update_test_server.h"
#include "widgets/glint_label.h"

namespace orvanta {
namespace {

// Drives the update check through a Qt event loop, first with UpdateChecker alone, then with
// UpdatePresenter on top of it. The checker fetches in the background and hands its result to a
// callback on the loop's thread, so a test has to keep events running until the check is over. The
// presenter turns that result into a window, a notice or nothing, depending on the verdict and on
// whether the check was automatic; recording fakes stand in for its message box and desktop. Each
// test creates its TestApplication before any timer or widget.
TEST(UpdateChecker, TheEventLoopRunsWhileTheServerHoldsItsAnswer)
{
    test::TestApplication application;
    QApplication& app = application.App();
    test::LoopbackHttpServer server;
    server.SetBody("6.5\nNew.\n<download>");
    server.Hold();

    UpdateChecker checker;
    bool delivered = false;
    std::thread::id deliveredOn;
    UpdateCheckResult result;
    ASSERT_TRUE(checker.Start(test::UpdateSetupFor(server), [&](const UpdateCheckResult& r) {
        delivered = true;
        deliveredOn = std::this_thread::get_id();
        result = r;
        // Ends the exec call below; the test goes on only once the result has been delivered.
        app.quit();
    }));
    EXPECT_TRUE(checker.Running());
    // A refused start returns false and leaves the running check alone, whose result still arrives
    // below.
    EXPECT_FALSE(checker.Start(test::UpdateSetupFor(server), nullptr)) << "a second check while one runs";

    // Ticks of the loop while the request is held; the server lets go
    // only after the loop has shown it is alive.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Ticks count only once the request has arrived, as the left side is tested first. The
        // third such tick releases the answer, so a blocked loop would never get that far.
        if (server.Requests() == 1 && ++ticks == 3)
            server.Release();
    });
    ticker.start(10);
    app.exec();

    EXPECT_GE(ticks, 3);
    ASSERT_TRUE(delivered);
    // The callback noted its thread; it must be the one that ran the loop, not the one that
    // fetched.
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_TRUE(result.fetched) << result.error;
    EXPECT_EQ(result.evaluation.verdict, UpdateVerdict::NewVersion);
    EXPECT_FALSE(checker.Running());
}

TEST(UpdateChecker, DestroyingTheCheckerCancelsAHeldFetch)
{
    test::TestApplication application;
    test::LoopbackHttpServer server;
    server.Hold();
    // Declared outside the block because the callback refers to it and must not outlive it.
    bool delivered = false;
    {
        UpdateChecker checker;
        UpdateCheckSetup setup = test::UpdateSetupFor(server);
        // Ten minutes, so the time-out cannot be what lets the destructor return.
        setup.totalTimeoutMs = 600000;
        ASSERT_TRUE(checker.Start(setup, [&](const UpdateCheckResult&) { delivered = true; }));
        ASSERT_TRUE(server.WaitForRequests(1, 10000));
    }  // returns only through the cancel: the server still holds
    server.Release();
    // Gives a result that was still queued when the checker went the chance to arrive; none may.
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

// Answers each message at once with kTipsConfirmed and keeps its text, so no dialog blocks the
// test. The mode is not recorded.
struct RecordingTips : MessageBox {
    int Show(const std::string& text, int) override
    {
        shown.push_back(text);
        return kTipsConfirmed;
    }
    bool DeleteSourceChecked() const override { return false; }
    std::vector<std::string> shown;
};

// Reports success for each address without opening a browser; the presenter tests expect the list
// to stay empty.
struct RecordingShell : NoDesktop {
    bool OpenUrl(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// A presenter that reports to fakes, for the description at address.
struct PresenterUnderTest {
    explicit PresenterUnderTest(const std::string& address)
    {
        UpdatePresenterSetup setup;
        // The presenter is given pointers to this object's own members, so the object must stay
        // where it was built.
        setup.tips = &tips;
        setup.shell = &shell;
        setup.ownVersion = "6.4";
        setup.descriptionAddress = address;
        setup.updateLogAddress = "https://example.test/log";
        presenter = std::make_unique<UpdatePresenter>(setup);
    }
    RecordingTips tips;
    RecordingShell shell;
    // Declared last and therefore destroyed first, while the fakes it points to still exist.
    std::unique_ptr<UpdatePresenter> presenter;
};

// Runs one check of presenter to its end, closing whichever window it
// shows and noting which that was.
std::string CheckAndClose(UpdatePresenter& presenter, bool automatic)
{
    std::string seen;
    // A timer can fire in whichever event loop is running, so the window gets closed whether Check
    // waits in it or returns at once.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (presenter.havenew->isVisible()) {
            seen = "havenew";
            presenter.havenew->reject();
        } else if (presenter.nonew->isVisible()) {
            seen = "nonew";
            presenter.nonew->reject();
        }
    });
    closer.start(5);
    presenter.Check(automatic);
    // Check can return before the fetch has ended. Events must go on being processed here, both
    // for the result to be delivered and for the closer to tick.
    while (presenter.Running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return seen;
}

TEST(UpdatePresenter, WhatEachCheckShows)
{
    test::TestApplication application;
    struct Case {
        const char* name;
        const char* description;  // nullptr: the server is dead
        bool automatic;
        const char* window;
        size_t notices;
    };
    // The own version is 6.4, so 6.5 opens a window in either kind of check. An equal version or a
    // dead server is reported only when the user asked, and a newer version without <download>
    // shows nothing even then.
    const Case cases[] = {
        {"manual, newer", "6.5\nNew.<link>https://example.test/6.5\n<download>", false, "havenew", 0},
        {"automatic, newer", "6.5\nNew.<link>https://example.test/6.5\n<download>", true, "havenew", 0},
        {"manual, the same", "6.4\nSame.\n<download>", false, "nonew", 0},
        {"automatic, the same", "6.4\nSame.\n<download>", true, "", 0},
        {"manual, newer without <download>", "6.5\nNew.\n", false, "", 0},
        {"manual, dead server", nullptr, false, "", 1},
        {"automatic, dead server", nullptr, true, "", 0},
    };
    for (const auto& c : cases) {
        test::LoopbackHttpServer server;
        if (c.description != nullptr)
            server.SetBody(c.description);
        PresenterUnderTest subject(c.description != nullptr ? server.Url("up.txt") : test::DeadUpdateAddress());
        EXPECT_EQ(CheckAndClose(*subject.presenter, c.automatic), c.window) << c.name;
        const auto& shown = subject.tips.shown;
        ASSERT_EQ(shown.size(), c.notices) << c.name;
        if (c.notices > 0) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: the fixed text and a carriage return come first, and more may follow.
            EXPECT_EQ(shown[0].rfind(std::string(kServerUnavailableText) + "\r", 0), 0u) << shown[0];
        }
        EXPECT_TRUE(subject.shell.opened.empty()) << c.name;
        // Qt returns null when no override cursor is set, so each path out of a check must have
        // restored it.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name << ": the busy cursor stayed";
    }
}

TEST(UpdatePresenter, TheNewVersionWindowShowsTheMessageAndTheLinkAsGiven)
{
    test::TestApplication application;
    test::LoopbackHttpServer server;
    // The link is a local path on purpose: it has to reach the label unchanged, with no test for a
    // web address.
    server.SetBody("6.5\nVersion 6.5 is here.<link>/home/user/setup.run\n<download>");
    PresenterUnderTest subject(server.Url("up.txt"));
    UpdatePresenter& presenter = *subject.presenter;
    EXPECT_EQ(CheckAndClose(presenter, false), "havenew");
    EXPECT_EQ(presenter.havenew->Link_label->Caption().toStdString(), "/home/user/setup.run");
    // The description has no line break before <link>, yet the shown message ends in one.
    EXPECT_EQ(presenter.havenew->Message_label->text().toStdString(), "Version 6.5 is here.\n");
}

}  // namespace
}  // namespace orvanta
