#include "conversion/subtitle_draw.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>
#include <string>
#include <tuple>

namespace orvanta {

namespace {

// Faces tried after the entry's own, so CJK text always finds glyphs.
const QStringList& FallbackFamilies()
{
    static const QStringList families{QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
                                      QStringLiteral("DejaVu Sans")};
    return families;
}

// One entry's text rendered once, with its outline, as a premultiplied
// ARGB picture; frames then only blend it in.
struct Sprite {
    std::string key;
    QImage image;
    int32_t left = 0;  // x of the picture on the frame
    int32_t lines = 0;
};

std::string SpriteKey(const TMySub& e, int32_t fontHeight, int32_t frameWidth)
{
    const SubtitleFont& f = e.Font;
    return std::to_string(fontHeight) + '/' + std::to_string(frameWidth) + '/' + std::to_string(f.Color) + '/' +
           std::to_string((f.Bold ? 1 : 0) | (f.Italic ? 2 : 0) | (f.Underline ? 4 : 0)) + '/' + f.Name + '\n' + e.Text;
}

QStringList TextLines(const std::string& text)
{
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = s.split(QLatin1Char('\n'));
    // The line break that ends the text starts no further line.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

Sprite RenderSprite(const TMySub& e, int32_t fontHeight, int32_t frameWidth, std::string key)
{
    Sprite sprite;
    sprite.key = std::move(key);
    const QStringList lines = TextLines(e.Text);
    sprite.lines = static_cast<int32_t>(lines.size());

    // The outline keeps light text readable on white and dark text on black;
    // glyphs and outline together fit the line height.
    const qreal pen = std::max<qreal>(1.0, fontHeight / 14.0);
    QFont font;
    QStringList families{QString::fromStdString(e.Font.Name)};
    families += FallbackFamilies();
    font.setFamilies(families);
    font.setBold(e.Font.Bold);
    font.setItalic(e.Font.Italic);
    font.setUnderline(e.Font.Underline);
    font.setPixelSize(std::max(1, fontHeight));
    QFontMetricsF metrics(font);
    const qreal room = std::max<qreal>(1.0, fontHeight - 2 * pen);
    if (metrics.height() > room) {
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(fontHeight * room / metrics.height()))));
        metrics = QFontMetricsF(font);
    }

    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = std::max(1, static_cast<int>(std::ceil(widest + 2 * pen)));
    const int height = std::max(1, fontHeight * sprite.lines);
    sprite.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    sprite.image.fill(Qt::transparent);
    sprite.left = static_cast<int32_t>(std::lround((frameWidth - width) / 2.0));

    QPainterPath path;
    for (int i = 0; i < lines.size(); ++i) {
        const qreal x = (width - metrics.horizontalAdvance(lines[i])) / 2.0;
        path.addText(QPointF(x, i * fontHeight + pen + metrics.ascent()), font, lines[i]);
    }
    const uint32_t c = e.Font.Color;
    const QColor colour((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    // Dark text gets a light outline, every other colour a black one.
    const QColor edge = colour.lightness() < 80 ? QColor(Qt::white) : QColor(Qt::black);
    QPainter painter(&sprite.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, QPen(edge, 2 * pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, colour);
    return sprite;
}

// Blends a premultiplied sprite into the 24- or 32-bit BGR frame at (left, top).
void Blend(const QImage& sprite, Bitmap& frame, int32_t left, int32_t top)
{
    const int32_t bpp = frame.bytesPerPixel();
    const int32_t x0 = std::max(0, left), x1 = std::min(frame.width, left + sprite.width());
    const int32_t y0 = std::max(0, top), y1 = std::min(frame.height, top + sprite.height());
    for (int32_t y = y0; y < y1; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(sprite.constScanLine(y - top));
        uint8_t* dst = frame.row(y) + static_cast<size_t>(x0) * static_cast<size_t>(bpp);
        for (int32_t x = x0; x < x1; ++x, dst += bpp) {
            const uint32_t p = src[x - left];
            const uint32_t a = p >> 24;
            if (a == 0)
                continue;
            const uint32_t keep = 255 - a;
            dst[0] = static_cast<uint8_t>((p & 0xFF) + (dst[0] * keep + 127) / 255);
            dst[1] = static_cast<uint8_t>(((p >> 8) & 0xFF) + (dst[1] * keep + 127) / 255);
            dst[2] = static_cast<uint8_t>(((p >> 16) & 0xFF) + (dst[2] * keep + 127) / 255);
        }
    }
}

// The last sprites drawn, most recent first. Hooks run one at a time, but
// the preview may draw too, so the cache has its own lock.
class SpriteCache {
public:
    template <typename Draw>
    void With(const TMySub& e, int32_t fontHeight, int32_t frameWidth, Draw&& draw)
    {
        std::string key = SpriteKey(e, fontHeight, frameWidth);
        std::lock_guard lock(mutex_);
        auto it = std::find_if(sprites_.begin(), sprites_.end(), [&](const Sprite& s) { return s.key == key; });
        if (it == sprites_.end()) {
            sprites_.push_front(RenderSprite(e, fontHeight, frameWidth, std::move(key)));
            if (sprites_.size() > kKept)
                sprites_.pop_back();
        } else if (it != sprites_.begin()) {
            sprites_.splice(sprites_.begin(), sprites_, it);
        }
        draw(sprites_.front());
    }

private:
    static constexpr size_t kKept = 16;
    std::mutex mutex_;
    std::list<Sprite> sprites_;
};

SpriteCache& Cache()
{
    static SpriteCache cache;
    return cache;
}

bool TextRenderingAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

int32_t SubtitleFontHeight(const TMySub& entry, int32_t frameHeight)
{
    const auto base = static_cast<int32_t>(std::lround(frameHeight * 0.05));
    if (entry.ScriptHeight <= 0)
        return base;
    const double scaled = static_cast<double>(frameHeight) / entry.ScriptHeight * entry.Font.Size;
    return std::clamp<int32_t>(static_cast<int32_t>(std::lround(std::clamp(scaled, 0.0, 1e6))), 1, std::max(base, 1));
}

void DrawSubtitles(Bitmap& frame, TDVDItem& task, int64_t frameTime)
{
    if (frame.empty() || !TextRenderingAvailable())
        return;
    auto y = static_cast<int32_t>(std::lround(frame.height * 0.879));
    const auto count = static_cast<int32_t>(task.SubtitleEntries.size());
    bool drawnAny = false;
    for (int32_t i = std::max(task.SubtitleCursor, 0); i < count; ++i) {
        const TMySub& e = task.SubtitleEntries[static_cast<size_t>(i)];
        if (e.Start > frameTime)
            break;
        // Times that did not read are -1: such an entry is never due.
        if (e.Start < 0 || e.End < 0 || frameTime > e.End)
            continue;
        if (!drawnAny) {
            task.SubtitleCursor = i;
            drawnAny = true;
        }
        if (e.Text.empty())
            continue;
        const int32_t fontHeight = SubtitleFontHeight(e, frame.height);
        int32_t lines = 1;
        Cache().With(e, fontHeight, frame.width, [&](const Sprite& s) {
            Blend(s.image, frame, s.left, y);
            lines = s.lines;
        });
        // Entries due together stack below each other, each by all its lines.
        y += fontHeight * lines;
    }
}

}  // namespace orvanta
