// Window chrome shared by every window: title band, footer, outline and corners.
#include "palette.h"
#include "render.h"

#include <QFontMetrics>
#include <QPainterPath>

namespace art {

// The outline comes last and starts below the band, so the title band keeps its full width without
// a grey edge.
QImage dialogBase(int width, int height, const QString& title, int bandHeight)
{
    QImage img = newImage(width, height, pal::canvas);
    QPainter p(&img);
    prepare(p);
    const QRect band(0, 0, width, bandHeight);
    p.fillRect(band, vertical(band, pal::bandTop, pal::bandBottom));
    hline(p, 0, width - 1, bandHeight - 1, QColor(20, 24, 33));
    const int markSize = bandHeight >= 26 ? 16 : 14;
    const int my = (bandHeight - markSize) / 2;
    p.drawImage(QPoint(10, my), markImage(markSize));
    const QFont f = uiFont(13, true);
    const QFontMetrics fm(f);
    p.setFont(f);
    p.setPen(pal::bandText);
    // The point given to drawText is the baseline, so this centres the capitals: a band of 30 and
    // a capital height of 9 put it at 19.
    p.drawText(QPoint(10 + markSize + 8, (bandHeight + fm.capHeight()) / 2), title);
    p.end();
    windowOutline(img, bandHeight);
    return img;
}

void dialogFooter(QImage& img, int y)
{
    QPainter p(&img);
    p.fillRect(QRect(1, y + 1, img.width() - 2, img.height() - y - 2), pal::tab);
    hline(p, 1, img.width() - 2, y, pal::lineSoft);
    p.end();
    // The fill leaves the outermost pixels free but covers the inner parts of the rounded lower
    // corners, so the outline has to be drawn again from y down.
    windowOutline(img, y);
}

void windowOutline(QImage& img, int fromY)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The whole rounded rectangle is drawn each time and the clip keeps the rows from fromY on, so
    // the upper corners appear only when fromY is near 0.
    p.setClipRect(QRect(0, fromY, img.width(), img.height() - fromY));
    p.setPen(QPen(QColor(150, 153, 162), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, img.width() - 1, img.height() - 1), 5, 5);
}

void canvasCorners(QImage& img, int diameter)
{
    // Pixels whose centre lies outside the corner ellipses get the canvas colour, as the
    // window's rounded mask will cut them.
    const double r = diameter / 2.0;
    const int w = img.width();
    const int h = img.height();
    QPainter p(&img);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double cx = -1, cy = -1;
            if (x < r && y < r) { cx = r; cy = r; }
            else if (x >= w - r && y < r) { cx = w - r; cy = r; }
            else if (x < r && y >= h - r) { cx = r; cy = h - r; }
            else if (x >= w - r && y >= h - r) { cx = w - r; cy = h - r; }
            if (cx < 0) continue;
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            // With diameter 10 the radius is 5: pixel (0, 0) lies 4.5 off on both axes, 40.5
            // against 25, and is filled, while (1, 1) gives 24.5 and stays.
            if (dx * dx + dy * dy > r * r) p.fillRect(QRect(x, y, 1, 1), pal::canvas);
        }
    }
}

} // namespace art
