// Moving and resizing a borderless window by the mouse (offscreen, where
// the platform takes no drag over, as on a bare X server): the window follows
// the mouse by itself from the press to the release, never below its minimum
// size; a window system that takes the drag (Wayland's compositor, an X11
// window manager) is handed it at the press and the window does not follow.

#include <QtTest>

#include <QLabel>
#include <QSignalSpy>

#include "platform/qt/window_mover.h"
#include "platform/qt/window_resizer.h"

using namespace orvanta;

namespace {
// Mouse events with explicit screen positions, as the window system gives them.
void Send(QWidget& widget, QEvent::Type type, QPoint at, QPoint global, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    QMouseEvent event(type, at, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A drag on widget from its point at by shift, with button.
void Drag(QWidget& widget, QPoint at, QPoint shift, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint global = widget.mapToGlobal(at);
    Send(widget, QEvent::MouseButtonPress, at, global, button, button);
    Send(widget, QEvent::MouseMove, at + shift / 2, global + shift / 2, Qt::NoButton, button);
    Send(widget, QEvent::MouseMove, at + shift, global + shift, Qt::NoButton, button);
    Send(widget, QEvent::MouseButtonRelease, at + shift, global + shift, button, Qt::NoButton);
}

// A window system that takes every drag, counting them.
WindowDrag::SystemStart Taking(int& taken)
{
    return [&taken](QWindow&) { return ++taken > 0; };
}
}  // namespace

class WindowDragTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theWindowFollowsWhereNoWindowSystemTakesTheMove_data();
    void theWindowFollowsWhereNoWindowSystemTakesTheMove();
    void aPressOnALabelMovesTheWindowToo();
    void aWindowSystemThatTakesTheMoveGetsIt();
    void theGripResizesDownToTheMinimumSize();
    void aWindowSystemThatTakesTheResizeGetsIt();

private:
    QWidget* window_ = nullptr;
};

void WindowDragTest::init()
{
    window_ = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window_->setMinimumSize(210, 150);
    window_->setGeometry(100, 100, 400, 300);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void WindowDragTest::cleanup()
{
    delete window_;
    window_ = nullptr;
}

void WindowDragTest::theWindowFollowsWhereNoWindowSystemTakesTheMove_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("anywhere, left button") << 0 << QPoint(200, 200) << int(Qt::LeftButton) << true;
    QTest::newRow("anywhere, middle button") << 0 << QPoint(200, 200) << int(Qt::MiddleButton) << true;
    QTest::newRow("right button") << 0 << QPoint(200, 200) << int(Qt::RightButton) << false;
    QTest::newRow("in the top band") << 21 << QPoint(200, 20) << int(Qt::LeftButton) << true;
    QTest::newRow("below the top band") << 21 << QPoint(200, 21) << int(Qt::LeftButton) << false;
}

void WindowDragTest::theWindowFollowsWhereNoWindowSystemTakesTheMove()
{
    QFETCH(int, band);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(bool, moves);
    auto* mover = new WindowMover(*window_, band);
    QSignalSpy started(mover, &WindowDrag::followStarted);
    QSignalSpy ended(mover, &WindowDrag::followEnded);
    Drag(*window_, at, QPoint(30, -20), static_cast<Qt::MouseButton>(button));
    QCOMPARE(window_->pos(), moves ? QPoint(130, 80) : QPoint(100, 100));
    QCOMPARE(started.count(), moves ? 1 : 0);
    QCOMPARE(ended.count(), moves ? 1 : 0);
    // After the release the mouse moves alone.
    Send(*window_, QEvent::MouseMove, at, window_->mapToGlobal(at) + QPoint(50, 50), Qt::NoButton, Qt::NoButton);
    QCOMPARE(window_->pos(), moves ? QPoint(130, 80) : QPoint(100, 100));
}

void WindowDragTest::aPressOnALabelMovesTheWindowToo()
{
    new WindowMover(*window_);
    auto* label = new QLabel(QStringLiteral("Orvanta"), window_);
    label->setGeometry(50, 50, 100, 20);
    label->show();
    Drag(*label, QPoint(10, 10), QPoint(-40, 25));
    QCOMPARE(window_->pos(), QPoint(60, 125));
}

void WindowDragTest::aWindowSystemThatTakesTheMoveGetsIt()
{
    int taken = 0;
    auto* mover = new WindowMover(*window_, 0, Taking(taken));
    QSignalSpy started(mover, &WindowDrag::followStarted);
    Drag(*window_, QPoint(200, 200), QPoint(30, 20));
    QCOMPARE(taken, 1);
    QCOMPARE(started.count(), 0);
    QCOMPARE(window_->pos(), QPoint(100, 100));
}

void WindowDragTest::theGripResizesDownToTheMinimumSize()
{
    auto* grip = new QLabel(window_);
    grip->setGeometry(388, 288, 12, 12);
    grip->show();
    auto* resizer = new WindowResizer(*grip, Qt::BottomEdge | Qt::RightEdge);
    QSignalSpy started(resizer, &WindowDrag::followStarted);
    QSignalSpy ended(resizer, &WindowDrag::followEnded);
    Drag(*grip, QPoint(5, 5), QPoint(60, 40));
    QCOMPARE(window_->geometry(), QRect(100, 100, 460, 340));
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    Drag(*grip, QPoint(5, 5), QPoint(-1000, -1000));
    QCOMPARE(window_->geometry(), QRect(100, 100, 210, 150));
    // Only the left button resizes.
    Drag(*grip, QPoint(5, 5), QPoint(60, 40), Qt::RightButton);
    QCOMPARE(window_->size(), QSize(210, 150));
}

void WindowDragTest::aWindowSystemThatTakesTheResizeGetsIt()
{
    auto* grip = new QLabel(window_);
    grip->setGeometry(388, 288, 12, 12);
    grip->show();
    int taken = 0;
    new WindowResizer(*grip, Qt::BottomEdge | Qt::RightEdge, Taking(taken));
    Drag(*grip, QPoint(5, 5), QPoint(60, 40));
    QCOMPARE(taken, 1);
    QCOMPARE(window_->size(), QSize(400, 300));
}

QTEST_MAIN(WindowDragTest)
#include "test_window_drag.moc"
