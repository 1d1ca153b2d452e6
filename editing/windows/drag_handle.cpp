/*
 * Follows hover and the left button, repaints on each change and turns the mouse events into
 * signals. Moves and releases count only after a left press, so a drag is reported as pressedAt,
 * movedTo, released. Screen coordinates keep the reported x steady when a listener moves the
 * widget under the cursor.
 */
#include "editing/windows/drag_handle.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvanta {

DragHandle::DragHandle(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SizeHorCursor);
    setAttribute(Qt::WA_Hover);
}

void DragHandle::setPicture(const QImage& picture, int frames)
{
    picture_ = picture;
    frames_ = frames > 0 ? frames : 1;
    // paintEvent takes width() as the frame width, so the two must agree: a 64-pixel strip of 4
    // frames gives 16.
    resize(picture.width() / frames_, picture.height());
    update();
}

void DragHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Pressed wins over hover.
    const int frame = frames_ < 3 ? 0 : (pressed_ ? 2 : (hover_ ? 1 : 0));
    painter.drawImage(QPoint(0, 0), picture_, QRect(frame * width(), 0, width(), height()));
}

void DragHandle::enterEvent(QEnterEvent*)
{
    hover_ = true;
    update();
}

void DragHandle::leaveEvent(QEvent*)
{
    hover_ = false;
    update();
}

void DragHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    update();
    emit pressedAt(event->globalPosition().toPoint().x());
}

void DragHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_)
        emit movedTo(event->globalPosition().toPoint().x());
}

void DragHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    update();
    emit released();
}

}  // namespace orvanta
