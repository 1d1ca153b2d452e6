/*
 * Paints a picture in one of three placements and turns mouse events into signals. Each setter
 * stores its value and asks for a repaint, and a new picture also tells the layout that the size
 * hint changed.
 */
#include "widgets/glint_image.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orvanta {

TGlintImage::TGlintImage(QWidget* parent) : QWidget(parent) {}

void TGlintImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    updateGeometry();
    update();
}

void TGlintImage::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TGlintImage::setCenter(bool center)
{
    center_ = center;
    update();
}

QSize TGlintImage::sizeHint() const
{
    // Without a picture the current size is the hint, so a layout has no reason to change it.
    return picture_.isNull() ? size() : picture_.size();
}

void TGlintImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Stretch wins when both flags are set.
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    } else if (center_) {
        // A picture larger than the control gets a negative offset and loses both edges: width 100
        // and picture 120 start at -10.
        painter.drawImage((width() - picture_.width()) / 2, (height() - picture_.height()) / 2, picture_);
    } else {
        painter.drawImage(0, 0, picture_);
    }
}

void TGlintImage::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit mouseEntered();
}

void TGlintImage::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

void TGlintImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace orvanta
