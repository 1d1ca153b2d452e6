/*
 * Moves pictures between QImage and Bitmap through matching byte layouts, so pixels are copied as
 * they are and not converted one by one.
 */
#include "download/windows/picture_bitmap.h"

#include <QPainter>

#include <cstring>

namespace orvanta {

std::unique_ptr<Bitmap> FittedBitmap(const QImage& image, int width, int height)
{
    QImage canvas(width, height, QImage::Format_BGR888);
    canvas.fill(Qt::black);
    if (!image.isNull()) {
        const QImage fitted = image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&canvas);
        painter.drawImage((width - fitted.width()) / 2, (height - fitted.height()) / 2, fitted);
    }
    auto bitmap = std::make_unique<Bitmap>(width, height, 24);
    // Copied row by row because QImage pads its scan lines to four bytes; the two strides need not
    // agree.
    for (int y = 0; y < height; ++y)
        std::memcpy(bitmap->row(y), canvas.constScanLine(y), static_cast<size_t>(width) * 3);
    return bitmap;
}

QImage BitmapImage(const Bitmap& bitmap)
{
    if (bitmap.empty())
        return {};
    const auto format = bitmap.bitsPerPixel == 32 ? QImage::Format_ARGB32 : QImage::Format_BGR888;
    // The inner QImage only borrows the bitmap's memory; copy() gives the result its own.
    return QImage(bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.stride, format).copy();
}

}  // namespace orvanta
