/*
 * Filters the events of the whole application, but acts only on those addressed to a window, to
 * scroll the task list and to close the open profile menu. eventFilter sorts them by type: wheel
 * turns are acted on and let through, while a press handled by closingPress is eaten, and
 * swallowing_ carries that decision over to the matching release. Nothing is filtered until
 * Install has run with an application present.
 */
#include "mainwindow/message_hook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include "core/task_row_layout.h"

namespace orvanta {

int WheelScrollStep(int wheelDelta, int contentHeight, int visibleHeight)
{
    if (contentHeight <= visibleHeight)
        return 0;
    // Starting from position 0, the position returned is itself the step.
    return WheelPosition(0, wheelDelta);
}

MessageHook::MessageHook(MessageHookTarget& target, QObject* parent) : QObject(parent), target_(target) {}

MessageHook::~MessageHook()
{
    Remove();
}

void MessageHook::Install()
{
    // Without an application nothing is marked installed, so a later call can still succeed.
    if (installed_ || QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(this);
    installed_ = true;
}

void MessageHook::Remove()
{
    if (!installed_)
        return;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    installed_ = false;
}

bool MessageHook::closingPress(QWindow* window, const QMouseEvent& press)
{
    if (!target_.ProfileMenuOpen() || !target_.IsMainWindow(window) ||
        target_.ProfileMenuHolds(press.globalPosition().toPoint()))
        return false;
    target_.CloseProfileMenu();
    // Kept only to compare with the window of later events, never dereferenced.
    swallowing_ = window;
    return true;
}

bool MessageHook::eventFilter(QObject* watched, QEvent* event)
{
    // Each input event reaches its window first and is then passed on to
    // widgets (and to their parents); acting at the window sees it once.
    auto* window = qobject_cast<QWindow*>(watched);
    if (window == nullptr)
        return false;
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta == 0)  // a sideways turn
            return false;
        target_.HideTrackDropDown();
        const int step = WheelScrollStep(delta, target_.ListContentHeight(), target_.ListVisibleHeight());
        if (step != 0)
            target_.ScrollListBy(step);
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        return closingPress(window, *static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonRelease && swallowing_ == window) {
        // With left and right both held, the first release still reports a button down, so
        // swallowing goes on until the last one is up.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            swallowing_ = nullptr;
        return true;
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
               target_.ProfileMenuOpen() && target_.IsMainWindow(window)) {
        target_.CloseProfileMenu();
        return true;
    }
    return false;
}

}  // namespace orvanta
