/*
 * Paints dialog parts in layers, from the background up to the outline. The two Paint functions
 * work on the caller's painter and leave its font or pen changed, so a caller sets its own before
 * drawing more. CaptionedStrip works on a picture of its own instead and returns a strip with the
 * same frame layout.
 */
#include "widgets/dialog_chrome.h"

#include "widgets/house_palette.h"

#include <QLinearGradient>

#include "widgets/picture_strip.h"

namespace orvanta {

namespace {

QFont Arial(int pixelSize, bool bold)
{
    QFont font(palette::kFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

void PaintDialogChrome(QPainter& painter, QSize size, const QString& title, int footerTop)
{
    const int w = size.width();
    const int h = size.height();
    painter.fillRect(0, 0, w, h, QColor(palette::kCanvas));
    QLinearGradient band(0, 0, 0, kTitleBandHeight);
    band.setColorAt(0, QColor(palette::kHeaderTop));
    band.setColorAt(1, QColor(palette::kHeaderBottom));
    painter.fillRect(0, 0, w, kTitleBandHeight, band);
    painter.setFont(Arial(13, true));
    painter.setPen(QColor(palette::kHeaderText));
    // Starts 12 px in and ends 48 px before the right edge: a 400 px wide dialog gives the title x
    // 12 to 352.
    painter.drawText(QRect(12, 0, w - 60, kTitleBandHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.fillRect(0, footerTop, w, h - footerTop, QColor(palette::kTabHover));
    painter.setPen(QColor(palette::kLine));
    painter.drawLine(0, footerTop, w, footerTop);
    // The outline follows the rounded mask so the edge reads on any desktop.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The constant is a diameter, so the radius is 11 / 2.0 = 5.5. The half-pixel inset below
    // centres the 1 px pen on the edge pixels, which keeps the line inside the dialog.
    const qreal r = kDialogCornerEllipse / 2.0;
    painter.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), r, r);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void PaintSectionHeading(QPainter& painter, int x, int y, int right, const QString& heading)
{
    painter.setFont(Arial(11, true));
    painter.setPen(QColor(palette::kFineText));
    const QString text = heading.toUpper();
    painter.drawText(QRect(x, y, right - x, 14), Qt::AlignLeft | Qt::AlignVCenter, text);
    // Measured on the capitals, in the font set above: with x = 20 and a text 90 px wide the rule
    // starts at 118. It runs at y + 7, the middle of the 14 px text box.
    const int ruleStart = x + painter.fontMetrics().horizontalAdvance(text) + 8;
    painter.setPen(palette::kTab);
    painter.drawLine(ruleStart, y + 7, right, y + 7);
}

QImage CaptionedStrip(const QImage& picture, const QString& caption, bool primary)
{
    // QPainter cannot draw on indexed pictures, hence the conversion. The caller's picture stays
    // as it was, since QImage copies on write.
    QImage strip = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (strip.isNull())
        return strip;
    // With four frames a 320 px strip gives 80 px each, so frame 2 gets its caption centred
    // between x 160 and 239.
    const int frameWidth = strip.width() / kStripFrameCount;
    QPainter painter(&strip);
    painter.setFont(Arial(13, true));
    for (int frame = 0; frame < kStripFrameCount; ++frame) {
        const bool disabled = frame == kFrameDisabled;
        QColor color = primary ? QColor(Qt::white) : QColor(palette::kText);
        if (disabled)
            color = primary ? QColor(palette::kAccentPale) : QColor(palette::kDisabledText);
        painter.setPen(color);
        // The pressed frame sits 1 px lower, like the baked captions.
        const int shift = frame == kFramePressed ? 1 : 0;
        painter.drawText(QRect(frame * frameWidth, shift, frameWidth, strip.height()), Qt::AlignCenter, caption);
    }
    return strip;
}


}  // namespace orvanta
