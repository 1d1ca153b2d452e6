#include "widgets/popup_click_through.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace orvanta {

namespace {

// A combo box's list lives in a popup whose parent is the combo box; menus
// keep their own way (a click beside a menu only closes it).
bool IsDropDownList(const QWidget* popup)
{
    return qobject_cast<const QComboBox*>(popup->parentWidget()) != nullptr;
}

}  // namespace

PopupClickThrough::PopupClickThrough(QObject* parent) : QObject(parent)
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

PopupClickThrough::~PopupClickThrough()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool PopupClickThrough::eventFilter(QObject* watched, QEvent* event)
{
    // Input reaches a window before its widgets: each press is seen once.
    auto* window = qobject_cast<QWindow*>(watched);
    if (window == nullptr)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        QWidget* popup = QApplication::activePopupWidget();
        const QPointF global = press->globalPosition();
        pending_.reset();  // a release that never came leaves nothing to hand on
        if (popup != nullptr && popup->windowHandle() == window && IsDropDownList(popup) &&
            !popup->rect().contains(popup->mapFromGlobal(global).toPoint()))
            pending_ = ClosingPress{global, press->button(), press->modifiers(), popup};
        return false;  // Qt closes the popup with it
    }
    if (event->type() != QEvent::MouseButtonRelease || !pending_ || QApplication::activePopupWidget() != nullptr)
        return false;
    const ClosingPress press = *std::exchange(pending_, std::nullopt);
    return handOn(press);
}

QWidget* PopupClickThrough::receiver(const ClosingPress& press) const
{
    QWidget* target = QApplication::widgetAt(press.global.toPoint());
    if (target == nullptr)
        return nullptr;
    // The drop-down's own box: the press there meant "close the list".
    for (QWidget* w = target; w != nullptr; w = w->parentWidget())
        if (press.popup != nullptr && w == press.popup->parentWidget())
            return nullptr;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && target->window() != modal && !modal->isAncestorOf(target))
        return nullptr;
    return target->isEnabled() ? target : nullptr;
}

bool PopupClickThrough::handOn(const ClosingPress& press) const
{
    QWidget* target = receiver(press);
    QWindow* window = target != nullptr ? target->window()->windowHandle() : nullptr;
    if (window == nullptr)
        return false;
    const QPointF local = window->mapFromGlobal(press.global);
    QMouseEvent down(QEvent::MouseButtonPress, local, local, press.global, press.button, press.button,
                     press.modifiers);
    QCoreApplication::sendEvent(window, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, local, press.global, press.button, Qt::NoButton,
                   press.modifiers);
    QCoreApplication::sendEvent(window, &up);
    return true;  // the release was handed on with its press
}

}  // namespace orvanta
