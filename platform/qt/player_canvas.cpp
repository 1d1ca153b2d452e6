/*
 * Passes pictures from the thread calling Present to the paint event, keeping the newest. Present
 * stores the picture under the mutex and queues an update; paintEvent draws a shared copy over
 * black. The widget size is mirrored in atomics so that TargetSize can run on another thread.
 */
#include "platform/qt/player_canvas.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QResizeEvent>

namespace orvanta {

PlayerCanvas::PlayerCanvas(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    width_ = width();
    height_ = height();
}

void PlayerCanvas::TargetSize(int& width, int& height) const
{
    width = width_;
    height = height_;
}

void PlayerCanvas::Present(std::shared_ptr<const Bitmap> picture)
{
    {
        std::lock_guard lock(mutex_);
        picture_ = std::move(picture);
    }
    // One repaint asked at a time: pictures that come faster than the
    // screen repaints replace each other.
    if (!repaintAsked_.exchange(true))
        QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
}

void PlayerCanvas::Clear()
{
    Present(nullptr);
}

std::shared_ptr<const Bitmap> PlayerCanvas::Picture() const
{
    std::lock_guard lock(mutex_);
    return picture_;
}

void PlayerCanvas::paintEvent(QPaintEvent*)
{
    // Reset before the picture is fetched: one that arrives afterwards asks for a new repaint
    // instead of being missed.
    repaintAsked_ = false;
    std::shared_ptr<const Bitmap> picture = Picture();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!picture || picture->empty() || picture->bitsPerPixel != 32)
        return;
    // QImage only wraps the pixels; the local shared pointer keeps them alive while drawing.
    const QImage image(picture->pixels.data(), picture->width, picture->height, picture->stride,
                       QImage::Format_RGB32);
    // A 640 wide picture in an 800 wide widget starts at x = 80.
    painter.drawImage(QPoint((width() - picture->width) / 2, (height() - picture->height) / 2), image);
}

void PlayerCanvas::resizeEvent(QResizeEvent* event)
{
    width_ = event->size().width();
    height_ = event->size().height();
    QWidget::resizeEvent(event);
}

}  // namespace orvanta
