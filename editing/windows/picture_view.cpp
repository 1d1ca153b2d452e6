/*
 * Turns a bitmap into a QImage of its own and paints it scaled on black; Show stores the image and
 * its rectangle, and the drawing follows later in paintEvent, so the caller's bitmap is no longer
 * needed by then.
 */
#include "editing/windows/picture_view.h"

#include <QPainter>

#include <cstring>

#include "editing/preview_playback.h"

namespace orvanta {

QImage ImageOf(const Bitmap& bitmap)
{
    if (bitmap.empty())
        return {};
    const QImage::Format format = bitmap.bitsPerPixel == 32 ? QImage::Format_ARGB32 : QImage::Format_BGR888;
    QImage image(bitmap.width, bitmap.height, format);
    const auto rowBytes = static_cast<size_t>(bitmap.width * bitmap.bytesPerPixel());
    // Rows are copied one at a time because QImage pads its lines to four bytes: 5 pixels of 24
    // bits fill 15 bytes of a 16-byte line.
    for (int32_t y = 0; y < bitmap.height; ++y)
        std::memcpy(image.scanLine(y), bitmap.row(y), rowBytes);
    return image;
}

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::Show(const Bitmap& picture, const PixelRect& place)
{
    image_ = ImageOf(picture);
    place_ = QRect(place.left, place.top, place.right - place.left, place.bottom - place.top);
    update();
}

void PictureView::ShowFitted(const Bitmap& picture)
{
    Show(picture, FittedPicture(picture.width, picture.height, width(), height()));
}

void PictureView::ShowNothing()
{
    image_ = QImage();
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (image_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place_, image_);
}

}  // namespace orvanta
