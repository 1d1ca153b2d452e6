// Small drawing helpers shared by every picture: images, type, crisp shapes, strips and
// the writer that puts finished files into the program folder.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace art {

// The four frames of a picture strip, left to right.
enum class State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

QImage newImage(int width, int height, const QColor& fill = Qt::transparent);

// Liberation Sans (the Arial of this system) at a pixel size.
QFont uiFont(int pixelSize, bool bold = false);

// A painter with antialiasing on, for drawing into an image.
void prepare(QPainter& p);

// Rounded box on whole pixels: the 1 px border runs on half-pixel coordinates so it is
// sharp; `fill` covers the inside. Either may be Qt::NoBrush / transparent.
void roundedBox(QPainter& p, const QRect& r, double radius, const QBrush& fill,
                const QColor& border);

// Vertical two-stop gradient over a rectangle.
QLinearGradient vertical(const QRect& r, const QColor& top, const QColor& bottom);

// Crisp horizontal / vertical 1 px lines (inclusive pixel ranges).
void hline(QPainter& p, int x0, int x1, int y, const QColor& c);
void vline(QPainter& p, int x, int y0, int y1, const QColor& c);

// Text placed by its box and alignment (Qt::Align... flags).
void text(QPainter& p, const QRect& box, int flags, const QString& s, const QFont& f,
          const QColor& c);
// Width in pixels of a text in a font.
int textWidth(const QString& s, const QFont& f);

// Soft drop shadow of a rounded rectangle into an image with alpha (blurred box).
void softShadow(QImage& img, const QRect& r, double radius, int blur, int alpha,
                int offsetY);

// A strip of four frames, each drawn by `frame` onto a copy of `base` (one frame in size).
QImage strip(const QImage& base, const std::function<void(QPainter&, State)>& frame);

// Writes rendered files below the program folder and keeps the relative path of each
// file written, for the program folder's manifest.
class Output {
public:
    explicit Output(QString root);
    void png(const QImage& img, const QString& relativePath);
    void bytes(const QByteArray& data, const QString& relativePath);
    int written() const { return static_cast<int>(files_.size()); }
    const QStringList& files() const { return files_; }
    bool failed() const { return failed_; }
    QString path(const QString& relativePath) const;

private:
    QString root_;
    QStringList files_;
    bool failed_ = false;
};

} // namespace art
