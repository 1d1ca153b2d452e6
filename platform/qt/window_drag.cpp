/*
 * Turns mouse events on a handle into a window drag. An accepted press is offered to the window
 * system first; when that declines, following_ is set and moves go to Follow until a button
 * release clears it. The subclass decides which presses count and how the window changes.
 */
#include "platform/qt/window_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace orvanta {

WindowDrag::WindowDrag(QWidget& handle, SystemStart systemStart)
    : QObject(&handle), handle_(handle), systemStart_(std::move(systemStart))
{
    handle.installEventFilter(this);
}

QWidget& WindowDrag::Window() const
{
    return *handle_.window();
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &handle_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (following_ || !Starts(*press))
            return false;
        QWindow* system = Window().windowHandle();
        // Once the window system has the drag, following_ stays false, so later moves and releases
        // pass through unfiltered.
        if (system != nullptr && systemStart_(*system))
            return true;
        following_ = true;
        Begin(press->globalPosition().toPoint());
        emit followStarted();
        return true;
    }
    case QEvent::MouseMove:
        if (!following_)
            return false;
        Follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (!following_)
            return false;
        following_ = false;
        emit followEnded();
        return true;
    default:
        return false;
    }
}

}  // namespace orvanta
