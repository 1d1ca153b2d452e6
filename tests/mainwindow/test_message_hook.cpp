// The main window's message hook: a wheel turn hides the track drop-down
// and scrolls the task list by 30 pixels only when the list is taller than
// its visible part, and the wheel goes on to its widget. A press outside the
// open profile menu on the main window only closes the menu: neither it nor
// its release reaches the widget under it; Esc closes the menu as well.

#include <QtTest>

#include <QWheelEvent>
#include <QWindow>

#include "mainwindow/message_hook.h"

using namespace orvanta;

namespace {

// Stands in for the main window behind the hook's interface. A test sets contentHeight,
// profileMenuOpen, menuArea and mainWindow as the answers the hook gets, and reads hidden,
// scrolled and menuClosed to see what it asked for.
class FakeTarget : public MessageHookTarget {
public:
    int contentHeight = 0;
    bool profileMenuOpen = false;
    QRect menuArea;  // screen pixels
    int hidden = 0;
    // Keeps each step instead of a sum, so that an up and a down step cannot cancel out and a
    // doubled call shows.
    QList<int> scrolled;
    int menuClosed = 0;
    bool mainWindow = true;

    void HideTrackDropDown() override { ++hidden; }
    int ListContentHeight() const override { return contentHeight; }
    // The same 470 that wheelStep passes by hand. With rows of 104 pixels, four rows (416) fit and
    // five (520) do not.
    int ListVisibleHeight() const override { return 470; }
    void ScrollListBy(int pixels) override { scrolled << pixels; }
    bool ProfileMenuOpen() const override { return profileMenuOpen; }
    bool ProfileMenuHolds(const QPoint& globalPosition) const override { return menuArea.contains(globalPosition); }
    // Counts the call but leaves profileMenuOpen as it was, so a test that goes on pressing has to
    // clear the flag itself.
    void CloseProfileMenu() override { ++menuClosed; }
    // Ignores the window it is given: the one Surface plays the main window or some other window,
    // as the flag says.
    bool IsMainWindow(const QWindow*) const override { return mainWindow; }
};

// Counts the wheel turns, presses, releases and keys that reach it.
class Surface : public QWidget {
public:
    int wheels = 0;
    int presses = 0;
    int releases = 0;
    int keys = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        ++releases;
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        event->accept();
    }
};

// Sends a wheel turn to the window, as the windowing system delivers it.
void Turn(QWidget& widget, int delta)
{
    // The widget needs a native window by now, as windowHandle() is null before that; init() shows
    // the surface first. Sent to the window, the turn is passed on by Qt to the widget, so a hook
    // that acted at both stops would be caught by the counts.
    const QPointF at(10, 10);
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget.windowHandle(), &event);
}

void PressOn(QWidget& widget, Qt::MouseButton button)
{
    const QPointF at(10, 10);
    // The buttons argument holds the state after the event: the pressed button for the press, none
    // for the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, at, widget.mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget.windowHandle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, widget.mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget.windowHandle(), &release);
}

}  // namespace

// QtTest runs init() and cleanup() around each data row, so each row starts with zero counts and a
// newly installed hook.
class MessageHookTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wheelStep_data();
    void wheelStep();
    void wheelScrollsATallList_data();
    void wheelScrollsATallList();
    void wheelOverAListThatFitsOnlyHidesTheDropDown();
    void pressOutsideOnlyClosesAnOpenProfileMenu_data();
    void pressOutsideOnlyClosesAnOpenProfileMenu();
    void escapeClosesAnOpenProfileMenu_data();
    void escapeClosesAnOpenProfileMenu();
    void removedHookSeesNothing();

private:
    // The hook calls back into the target, so the target is declared first and outlives it;
    // cleanup() keeps the same order.
    std::unique_ptr<FakeTarget> target_;
    std::unique_ptr<MessageHook> hook_;
    std::unique_ptr<Surface> surface_;
};

void MessageHookTest::init()
{
    target_ = std::make_unique<FakeTarget>();
    hook_ = std::make_unique<MessageHook>(*target_);
    hook_->Install();
    surface_ = std::make_unique<Surface>();
    surface_->resize(200, 200);
    surface_->show();
    // The senders need the window handle and a settled screen position, so the test waits until
    // the window is really up.
    QVERIFY(QTest::qWaitForWindowExposed(surface_.get()));
}

void MessageHookTest::cleanup()
{
    surface_.reset();
    hook_.reset();
    target_.reset();
}

// The sign of the delta picks the direction and its size does not matter: 120 and 1000 both give
// -30. The exception is a delta above 1000, which counts as down.
void MessageHookTest::wheelStep_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("step");
    QTest::newRow("away from the user") << 120 << 1000 << -30;
    QTest::newRow("towards the user") << -120 << 1000 << 30;
    QTest::newRow("1000 is still up") << 1000 << 1000 << -30;
    QTest::newRow("above 1000 counts as down") << 1001 << 1000 << 30;
    // Content of exactly the visible 470 pixels gives no step, so the list has to be strictly
    // taller to scroll.
    QTest::newRow("list fits") << 120 << 470 << 0;
    QTest::newRow("empty list") << -120 << 0 << 0;
}

void MessageHookTest::wheelStep()
{
    QFETCH(int, delta);
    QFETCH(int, content);
    QFETCH(int, step);
    QCOMPARE(WheelScrollStep(delta, content, 470), step);
}

void MessageHookTest::wheelScrollsATallList_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("pixels");
    QTest::newRow("up") << 120 << -30;
    QTest::newRow("down") << -120 << 30;
}

void MessageHookTest::wheelScrollsATallList()
{
    QFETCH(int, delta);
    QFETCH(int, pixels);
    // 520 pixels against 470 visible: one row too many, so the list scrolls.
    target_->contentHeight = 5 * 104;
    Turn(*surface_, delta);
    QCOMPARE(target_->hidden, 1);
    QCOMPARE(target_->scrolled, QList<int>{pixels});
    QCOMPARE(surface_->wheels, 1);  // once per turn, and the widget still gets it
}

void MessageHookTest::wheelOverAListThatFitsOnlyHidesTheDropDown()
{
    target_->contentHeight = 4 * 104;
    Turn(*surface_, 120);
    Turn(*surface_, -120);
    // One hiding for each turn, although 416 pixels fit into 470 and nothing scrolls.
    QCOMPARE(target_->hidden, 2);
    QVERIFY(target_->scrolled.isEmpty());
}

// The closed column is the expected number of close calls. It also tells whether the click was
// swallowed, since a click that closes the menu is withheld from the widget.
void MessageHookTest::pressOutsideOnlyClosesAnOpenProfileMenu_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("insideMenu");
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<int>("closed");
    QTest::newRow("open, left press") << true << int(Qt::LeftButton) << false << true << 1;
    QTest::newRow("open, right press") << true << int(Qt::RightButton) << false << true << 1;
    QTest::newRow("open, left press inside the menu") << true << int(Qt::LeftButton) << true << true << 0;
    QTest::newRow("open, a press on another window") << true << int(Qt::LeftButton) << false << false << 0;
    QTest::newRow("closed, left press") << false << int(Qt::LeftButton) << false << true << 0;
}

void MessageHookTest::pressOutsideOnlyClosesAnOpenProfileMenu()
{
    QFETCH(bool, open);
    QFETCH(int, button);
    QFETCH(bool, insideMenu);
    QFETCH(bool, mainWindow);
    QFETCH(int, closed);
    target_->profileMenuOpen = open;
    target_->mainWindow = mainWindow;
    // The press lands at (10,10) of the surface.
    if (insideMenu)
        target_->menuArea = QRect(surface_->mapToGlobal(QPoint(0, 0)), QSize(50, 50));
    // Without insideMenu the menu area is an empty rectangle that contains no point, so the press
    // counts as outside.
    PressOn(*surface_, static_cast<Qt::MouseButton>(button));
    QCOMPARE(target_->menuClosed, closed);
    QCOMPARE(surface_->presses, closed == 1 ? 0 : 1);
    QCOMPARE(surface_->releases, closed == 1 ? 0 : 1);
    // The next press is an ordinary one again.
    target_->profileMenuOpen = false;
    // Swallowing must end with the release of the closing click. The totals are then 0 + 1 = 1
    // after a swallowed click and 1 + 1 = 2 after a delivered one.
    PressOn(*surface_, Qt::LeftButton);
    QCOMPARE(surface_->presses, closed == 1 ? 1 : 2);
    QCOMPARE(surface_->releases, closed == 1 ? 1 : 2);
}

void MessageHookTest::escapeClosesAnOpenProfileMenu_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("closed");
    QTest::newRow("open") << true << 1;
    QTest::newRow("closed") << false << 0;
}

void MessageHookTest::escapeClosesAnOpenProfileMenu()
{
    QFETCH(bool, open);
    QFETCH(int, closed);
    target_->profileMenuOpen = open;
    // Makes the surface the receiver of the key if the hook lets it through.
    surface_->setFocus();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(surface_->windowHandle(), &escape);
    QCOMPARE(target_->menuClosed, closed);
    // An Esc that closes the menu is used up (1 - 1 = 0 keys); with no menu open it arrives as
    // usual (1 - 0 = 1).
    QCOMPARE(surface_->keys, 1 - closed);
}

void MessageHookTest::removedHookSeesNothing()
{
    // The tall list and the open menu set below would make an installed hook scroll, hide and
    // close. cleanup() then destroys a hook that was already removed.
    hook_->Remove();
    target_->contentHeight = 1000;
    target_->profileMenuOpen = true;
    Turn(*surface_, 120);
    PressOn(*surface_, Qt::LeftButton);
    QCOMPARE(target_->hidden, 0);
    QCOMPARE(target_->menuClosed, 0);
}

QTEST_MAIN(MessageHookTest)
#include "test_message_hook.moc"
