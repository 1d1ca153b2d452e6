#include "widgets/focus_frame.h"

#include "widgets/house_palette.h"

namespace orvanta {

bool KeyboardFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// An accent ring with a white line inside it, so that it also shows on the
// accent buttons.
void PaintFocusFrame(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    QPen ring{QColor(palette::kAccent)};
    ring.setWidth(kFocusFrameWidth);
    painter.setPen(ring);
    const qreal inset = kFocusFrameWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), 3, 3);
    painter.setPen(QPen(QColor(palette::kWhite), 1));
    const qreal inner = kFocusFrameWidth + 0.5;
    painter.drawRoundedRect(QRectF(rect).adjusted(inner, inner, -inner, -inner), 2, 2);
    painter.restore();
}

}  // namespace orvanta
