/*
 * Offers a drag to the window manager on the press; when that is declined, following_ is set and
 * the moves and the release that follow are consumed here.
 */
#include "platform/qt/window_mover.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace orvanta {

WindowMover::WindowMover(QWidget& window, int band) : QObject(&window), window_(window), band_(band)
{
    window.installEventFilter(this);
}

bool WindowMover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton)
            return false;
        // With a band of 20, a press at y 19 moves the window and one at 20 does not.
        if (band_ > 0 && press->position().y() >= band_)
            return false;
        QWindow* handle = window_.windowHandle();
        if (handle != nullptr && handle->startSystemMove())
            return true;
        following_ = true;
        // Measured from the frame, which is what move places: pressed at x 500 with the frame at
        // 450, a mouse at 510 puts it at 460.
        grab_ = press->globalPosition().toPoint() - window_.frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (!following_)
            return false;
        window_.move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grab_);
        return true;
    case QEvent::MouseButtonRelease:
        if (!following_)
            return false;
        following_ = false;
        return true;
    default:
        return false;
    }
}

}  // namespace orvanta
