// The start-up splash: a dark card with the mark and the name, soft shadow around it.
#include "controls.h"
#include "glyphs.h"
#include "palette.h"
#include "render.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainterPath>

namespace art {

void renderSplash(Output& out)
{
    constexpr int kW = 500, kH = 320;
    const QRect card(10, 10, 480, 300);
    QImage img = newImage(kW, kH);
    softShadow(img, card, 5.5, 15, 110, 3);

    QPainter p(&img);
    prepare(p);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card), 5.5, 5.5);
    p.setClipPath(shape);
    p.fillRect(card, vertical(card, QColor(40, 47, 63), QColor(22, 26, 36)));
    // light from the upper right and faint orbit rings around the mark
    QRadialGradient glow(QPointF(430, 30), 340);
    glow.setColorAt(0, QColor(pal::accent.red(), pal::accent.green(), pal::accent.blue(), 90));
    glow.setColorAt(1, QColor(pal::accent.red(), pal::accent.green(), pal::accent.blue(), 0));
    p.fillRect(card, glow);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 16 - i * 3), 1.0));
        const double r = 70 + i * 34;
        p.drawEllipse(QPointF(92, 150), r, r);
    }
    p.drawImage(QPoint(52, 110), markImage(80));

    const QFont name = uiFont(40, true);
    const QFontMetrics nm(name);
    p.setFont(name);
    p.setPen(pal::bandText);
    p.drawText(QPoint(156, 150), QStringLiteral("Orvanta"));
    const QFont sub = uiFont(16);
    p.setFont(sub);
    p.setPen(QColor(176, 186, 206));
    p.drawText(QPoint(158, 180), QStringLiteral("Video Converter"));

    // version chip
    const QFont vf = uiFont(12, true);
    const QString ver = QStringLiteral("Version 6.4");
    const int vw = textWidth(ver, vf) + 20;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawRoundedRect(QRectF(158, 198, vw, 22), kRadius, kRadius);
    text(p, QRect(158, 198, vw, 22), Qt::AlignCenter, ver, vf, QColor(214, 222, 236));

    text(p, QRect(30, 270, 300, 20), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Copyright \u00a9 Brimlock"), uiFont(11), QColor(128, 138, 158));
    text(p, QRect(250, 270, 220, 20), Qt::AlignRight | Qt::AlignVCenter,
         QStringLiteral("Starting\u2026"), uiFont(11), QColor(128, 138, 158));
    // accent rule along the bottom of the card
    const QRect rule(card.x(), card.bottom() - 3, card.width(), 4);
    QLinearGradient g(rule.left(), 0, rule.right(), 0);
    g.setColorAt(0, pal::accentPressed);
    g.setColorAt(0.5, pal::accentHover);
    g.setColorAt(1, pal::accentPressed);
    p.fillRect(rule, g);
    p.setClipping(false);
    // hairline edge so the card reads on light and dark desktops
    p.setPen(QPen(QColor(255, 255, 255, 30), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.end();

    // The splash file keeps its historic name but holds PNG data.
    QByteArray data;
    {
        QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        argb.save(&buffer, "PNG");
    }
    out.bytes(data, QStringLiteral("App_date.dat"));
}

} // namespace art
