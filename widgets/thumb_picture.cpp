/*
 * Builds the thumb from bands of the source on a fresh image of the same width: body, then the two
 * ends, then the grip on top.
 */
#include "widgets/thumb_picture.h"

#include <QPainter>

namespace orvanta {

QImage AssembleThumb(const QImage& source, int height)
{
    if (source.isNull() || height <= 0)
        return {};
    const int w = source.width();
    const bool alpha = source.hasAlphaChannel();
    QImage thumb(w, height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    thumb.fill(alpha ? Qt::transparent : Qt::black);

    QPainter painter(&thumb);
    // Source mode copies alpha as it is instead of blending it with the fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int cap = kThumbCapRows;
    // Height 30 leaves 20 body rows, 5..24; at 10 or less there is no body to stretch.
    const int bodyRows = height - 2 * cap;
    if (bodyRows > 0)
        painter.drawImage(QRect(0, cap, w, bodyRows), source, QRect(0, 2 * cap, w, cap));
    painter.drawImage(QRect(0, 0, w, cap), source, QRect(0, 0, w, cap));
    painter.drawImage(QRect(0, height - cap, w, cap), source, QRect(0, cap, w, cap));

    // Blending resumes so that the body shows through transparent grip pixels.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int grip = kThumbGripRows;
    painter.drawImage(QRect(0, height / 2 - grip / 2, w, grip), source,
                      QRect(0, source.height() - grip, w, grip));
    return thumb;
}

}  // namespace orvanta
