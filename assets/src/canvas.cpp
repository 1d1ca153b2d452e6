/*
 * Supplies the drawing steps the pictures share, and the writer that saves the results. The shape
 * and text helpers hand the painter back with its pen, brush and font as they were, while prepare
 * changes its hints for good. strip runs a callback once per button state and joins the frames.
 * Output puts its root before each relative path, lists what it saved and remembers a failure, so
 * a caller can draw everything and ask once at the end. Text needs a QGuiApplication to exist
 * first.
 */
#include "canvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace art {

// A new QImage holds undefined pixels, so the fill is needed even for a transparent picture.
QImage newImage(int width, int height, const QColor& fill)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

QFont uiFont(int pixelSize, bool bold)
{
    // Sized in pixels, not points, so the text does not change with the screen's density; Arial
    // steps in where Liberation Sans is not installed.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void roundedBox(QPainter& p, const QRect& r, double radius, const QBrush& fill,
                const QColor& border)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer(r.x(), r.y(), r.width(), r.height());
    if (fill.style() != Qt::NoBrush) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(outer, radius, radius);
    }
    if (border.alpha() > 0) {
        // A 1 px pen runs along the middle of its path: for a box at x 10 with width 5 the path
        // goes from 10.5 to 14.5 and covers pixels 10 and 14 exactly. The radius shrinks by the
        // same half pixel to follow the fill's corner.
        p.setPen(QPen(border, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
    p.restore();
}

QLinearGradient vertical(const QRect& r, const QColor& top, const QColor& bottom)
{
    // QRect::bottom() is the last row inside, so the added 1 ends the gradient at the true edge: a
    // box at y 10 with height 20 runs from 10 to 30.
    QLinearGradient g(0, r.top(), 0, r.bottom() + 1);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void hline(QPainter& p, int x0, int x1, int y, const QColor& c)
{
    // Both ends are drawn, hence the + 1: 3 to 7 fills 5 pixels.
    p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
}

void vline(QPainter& p, int x, int y0, int y1, const QColor& c)
{
    p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
}

void text(QPainter& p, const QRect& box, int flags, const QString& s, const QFont& f,
          const QColor& c)
{
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(box, flags, s);
    p.restore();
}

int textWidth(const QString& s, const QFont& f)
{
    return QFontMetrics(f).horizontalAdvance(s);
}

// The shadow is blended over whatever img already holds, so call this before drawing the box that
// casts it.
void softShadow(QImage& img, const QRect& r, double radius, int blur, int alpha, int offsetY)
{
    // Alpha mask of the box, then a separable box blur run three times (close to Gaussian).
    const int w = img.width();
    const int h = img.height();
    std::vector<float> a(static_cast<size_t>(w) * h, 0.0f);
    {
        QImage mask(w, h, QImage::Format_Grayscale8);
        mask.fill(0);
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.setPen(Qt::NoPen);
        mp.setBrush(Qt::white);
        mp.drawRoundedRect(QRectF(r.translated(0, offsetY)), radius, radius);
        mp.end();
        for (int y = 0; y < h; ++y) {
            const uchar* line = mask.constScanLine(y);
            for (int x = 0; x < w; ++x)
                a[static_cast<size_t>(y) * w + x] = line[x] / 255.0f;
        }
    }
    // Each pass averages 2k + 1 pixels and spreads the edge by k. A blur of 12 gives k = 4, a
    // window of 9 and a reach of 12 pixels after three passes; a blur below 6 uses k = 1.
    const int k = std::max(1, blur / 3);
    // Rows go from a into tmp and columns from tmp back into a; averaging in place would feed
    // finished values into the next sums.
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float s = 0;
                int n = 0;
                for (int d = -k; d <= k; ++d) {
                    const int xx = x + d;
                    if (xx >= 0 && xx < w) s += a[static_cast<size_t>(y) * w + xx];
                    // Counted outside the image too, so pixels beyond the edge weigh in as empty
                    // and the shadow thins out there.
                    ++n;
                }
                tmp[static_cast<size_t>(y) * w + x] = s / n;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float s = 0;
                int n = 0;
                for (int d = -k; d <= k; ++d) {
                    const int yy = y + d;
                    if (yy >= 0 && yy < h) s += tmp[static_cast<size_t>(yy) * w + x];
                    ++n;
                }
                a[static_cast<size_t>(y) * w + x] = s / n;
            }
        }
    }
    // Not premultiplied, because qRgba below stores the colour unscaled by its alpha.
    QImage shadow(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int al = static_cast<int>(a[static_cast<size_t>(y) * w + x] * alpha + 0.5f);
            line[x] = qRgba(12, 16, 28, std::clamp(al, 0, 255));
        }
    }
    QPainter p(&img);
    p.drawImage(0, 0, shadow);
}

QImage strip(const QImage& base, const std::function<void(QPainter&, State)>& frame)
{
    const int w = base.width();
    const int h = base.height();
    QImage out(w * 4, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter op(&out);
    for (int i = 0; i < 4; ++i) {
        // Painting on f detaches it from base, so every state starts from an unmarked copy.
        QImage f = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&f);
            prepare(p);
            frame(p, static_cast<State>(i));
        }
        op.setCompositionMode(QPainter::CompositionMode_Source);
        op.drawImage(i * w, 0, f);
    }
    return out;
}

Output::Output(QString root) : root_(std::move(root)) {}

QString Output::path(const QString& relativePath) const
{
    return root_ + QLatin1Char('/') + relativePath;
}

void Output::png(const QImage& img, const QString& relativePath)
{
    const QString full = path(relativePath);
    QDir().mkpath(QFileInfo(full).absolutePath());
    // Pictures without any transparency are stored opaque (24-bit), as the windows use them.
    QImage save = img.convertToFormat(QImage::Format_ARGB32);
    // A single pixel below 255, even at 254, ends the search and keeps the alpha channel.
    bool opaque = true;
    for (int y = 0; y < save.height() && opaque; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(save.constScanLine(y));
        for (int x = 0; x < save.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                opaque = false;
                break;
            }
        }
    }
    if (opaque) save = save.convertToFormat(QImage::Format_RGB888);
    if (!save.save(full, "PNG")) {
        std::fprintf(stderr, "render_assets: cannot write %s\n", qPrintable(full));
        // Stays set while later files are still tried; the path is left out of files_, so the
        // manifest lists saved files only.
        failed_ = true;
        return;
    }
    files_.append(relativePath);
}

void Output::bytes(const QByteArray& data, const QString& relativePath)
{
    const QString full = path(relativePath);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    // A short write counts as a failure too; empty data passes, as 0 bytes written equals its
    // size.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "render_assets: cannot write %s\n", qPrintable(full));
        failed_ = true;
        return;
    }
    files_.append(relativePath);
}

} // namespace art
