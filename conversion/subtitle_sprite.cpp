#include "conversion/subtitle_sprite.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "conversion/mask_dilation.h"
#include "conversion/subtitle_draw.h"

namespace orvanta {

namespace {

// Faces tried after the entry's own, so CJK text always finds glyphs.
const QStringList& FallbackFamilies()
{
    static const QStringList families{QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
                                      QStringLiteral("DejaVu Sans")};
    return families;
}

// The drawn part of an entry's text: its lines joined by line separators,
// and the style of each stretch (covering all of it, in order).
struct StyledText {
    QString text;
    std::vector<std::pair<int, SubtitleSpan>> runs;  // start in text, style
};

// The bytes of a line that its first `most` characters take.
size_t CharacterCut(std::string_view line, size_t most)
{
    size_t characters = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<uint8_t>(line[i]) & 0xC0) == 0x80)
            continue;  // a continuation byte
        if (characters++ == most)
            return i;
    }
    return line.size();
}

// Appends bytes [from, to) of the entry's text, split where its spans
// begin and end.
void AppendStyled(const TMySub& e, size_t from, size_t to, StyledText& out)
{
    const auto spanEnd = [](const SubtitleSpan& s) { return static_cast<size_t>(s.From) + static_cast<size_t>(s.Length); };
    auto span = std::upper_bound(e.Spans.begin(), e.Spans.end(), from,
                                 [&](size_t at, const SubtitleSpan& s) { return at < spanEnd(s); });
    size_t at = from;
    while (at < to) {
        SubtitleSpan style;  // the entry's own font
        size_t end = to;
        if (span != e.Spans.end() && static_cast<size_t>(std::max(span->From, 0)) <= at) {
            style = *span;
            end = std::min(to, spanEnd(*span));
            ++span;
            if (end <= at)
                continue;  // spans that overlap: the first one wins
        } else if (span != e.Spans.end()) {
            end = std::min(to, static_cast<size_t>(std::max(span->From, 0)));
        }
        out.runs.emplace_back(static_cast<int>(out.text.size()), style);
        out.text += QString::fromUtf8(e.Text.data() + at, static_cast<qsizetype>(end - at));
        at = end;
    }
}

// At most kMostSubtitleLines lines of at most kLongestSubtitleLine
// characters: whatever else a line or an entry holds is never looked at.
// The line break that ends the text starts no further line.
StyledText BoundedText(const TMySub& e)
{
    StyledText out;
    const std::string_view text = e.Text;
    size_t start = 0;
    for (int line = 0; line < kMostSubtitleLines && (start < text.size() || line == 0); ++line) {
        size_t end = std::min(text.find('\n', start), text.size());
        const size_t next = end + 1;
        if (end > start && text[end - 1] == '\r')
            --end;
        if (line > 0) {
            out.runs.emplace_back(static_cast<int>(out.text.size()), SubtitleSpan());
            out.text += QChar::LineSeparator;
        }
        AppendStyled(e, start, start + CharacterCut(text.substr(start, end - start), kLongestSubtitleLine), out);
        start = next;
    }
    return out;
}

// The formats of each run: its style and its colour.
QList<QTextLayout::FormatRange> RunFormats(const TMySub& e, const StyledText& styled)
{
    QList<QTextLayout::FormatRange> formats;
    for (size_t i = 0; i < styled.runs.size(); ++i) {
        const auto& [start, span] = styled.runs[i];
        const int end = i + 1 < styled.runs.size() ? styled.runs[i + 1].first : static_cast<int>(styled.text.size());
        if (end <= start)
            continue;
        QTextCharFormat format;
        if (span.Bold)
            format.setFontWeight(QFont::Bold);
        if (span.Italic)
            format.setFontItalic(true);
        if (span.Underline)
            format.setFontUnderline(true);
        const uint32_t c = span.Color >= 0 ? static_cast<uint32_t>(span.Color) : e.Font.Color;
        format.setForeground(QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
        formats.append({start, end - start, format});
    }
    return formats;
}

// Puts the outline under the drawn glyphs: their coverage grown by the
// outline's width, white under dark text (lightness below 80) and black
// under every other colour, so text stays readable on any picture.
void AddOutline(QImage& image, double width)
{
    const int32_t w = image.width(), h = image.height();
    std::vector<uint8_t> underBlack(static_cast<size_t>(w) * static_cast<size_t>(h), 0), underWhite(underBlack.size(), 0);
    bool anyBlack = false, anyWhite = false;
    for (int32_t y = 0; y < h; ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t a = p[x] >> 24;
            if (a == 0)
                continue;
            const uint32_t r = (p[x] >> 16) & 0xFF, g = (p[x] >> 8) & 0xFF, b = p[x] & 0xFF;
            // Premultiplied: lightness x alpha / 255 against 80 x alpha / 255.
            const bool dark = (std::max({r, g, b}) + std::min({r, g, b})) * 255 < 2 * 80 * a;
            (dark ? underWhite : underBlack)[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(a);
            (dark ? anyWhite : anyBlack) = true;
        }
    }
    if (anyBlack)
        underBlack = DilatedMask(underBlack, w, h, width);
    if (anyWhite)
        underWhite = DilatedMask(underWhite, w, h, width);
    for (int32_t y = 0; y < h; ++y) {
        auto* p = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            const uint32_t white = underWhite[i], black = underBlack[i];
            if (white == 0 && black == 0)
                continue;
            // White over black, then the glyphs over both (premultiplied).
            const uint32_t edgeAlpha = white + black * (255 - white) / 255;
            const uint32_t glyphAlpha = p[x] >> 24;
            const uint32_t keep = 255 - glyphAlpha;
            const auto channel = [&](int shift) { return ((p[x] >> shift) & 0xFF) + white * keep / 255; };
            p[x] = (glyphAlpha + edgeAlpha * keep / 255) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    }
}

// The entry's font at a pixel size whose lines, with the outline above and
// below, fit the line height.
QFont EntryFont(const SubtitleFont& f, int32_t fontHeight, qreal pen)
{
    QFont font;
    QStringList families{QString::fromStdString(f.Name)};
    families += FallbackFamilies();
    font.setFamilies(families);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setPixelSize(std::max(1, fontHeight));
    const qreal room = std::max<qreal>(1.0, fontHeight - 2 * pen);
    const qreal height = QFontMetricsF(font).height();
    if (height > room)
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(fontHeight * room / height))));
    return font;
}

// Lays the text out in lines of the given width, at most kMostSubtitleLines.
int LayOut(QTextLayout& layout, qreal width, int32_t fontHeight, qreal pen)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    int lines = 0;
    layout.beginLayout();
    while (lines < kMostSubtitleLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, lines * fontHeight + pen));
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

}  // namespace

SubtitleSprite RenderSubtitleSprite(const TMySub& e, int32_t fontHeight, int32_t frameWidth)
{
    fontHeight = std::max(fontHeight, 1);
    // The outline keeps light text readable on white and dark text on black.
    const qreal pen = std::max<qreal>(1.0, fontHeight / 14.0);
    const StyledText styled = BoundedText(e);
    const QFont font = EntryFont(e.Font, fontHeight, pen);
    // Room at both sides for the outline and a little air.
    const int margin = static_cast<int>(std::ceil(pen)) + frameWidth / 50;
    const qreal width = std::max(1, frameWidth - 2 * margin);

    QTextLayout fill(styled.text, font);
    fill.setFormats(RunFormats(e, styled));
    SubtitleSprite sprite;
    sprite.lines = LayOut(fill, width, fontHeight, pen);

    // Only the columns the text takes, with room for the outline and the
    // slant of italics.
    qreal textLeft = width, textRight = 0;
    for (int i = 0; i < fill.lineCount(); ++i) {
        const QRectF r = fill.lineAt(i).naturalTextRect();
        textLeft = std::min(textLeft, r.left());
        textRight = std::max(textRight, r.right());
    }
    if (textRight < textLeft)
        textLeft = textRight = width / 2;
    const qreal slack = std::ceil(pen) + fontHeight / 4.0;
    const int pictureLeft = static_cast<int>(std::floor(textLeft - slack));
    const int pictureWidth = std::max(1, static_cast<int>(std::ceil(textRight + slack)) - pictureLeft);
    sprite.left = margin + pictureLeft;
    sprite.image = QImage(pictureWidth, fontHeight * sprite.lines, QImage::Format_ARGB32_Premultiplied);
    if (sprite.image.isNull())
        return sprite;  // no memory for it: the entry is left out
    sprite.image.fill(Qt::transparent);

    {
        QPainter painter(&sprite.image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        fill.draw(&painter, QPointF(-pictureLeft, 0));
    }
    AddOutline(sprite.image, pen);
    return sprite;
}

void BlendSubtitleSprite(const SubtitleSprite& sprite, Bitmap& frame, int32_t top)
{
    const QImage& image = sprite.image;
    const int32_t left = sprite.left;
    const int32_t bpp = frame.bytesPerPixel();
    const int32_t x0 = std::max(0, left), x1 = std::min(frame.width, left + image.width());
    const int32_t y0 = std::max(0, top), y1 = std::min(frame.height, top + image.height());
    for (int32_t y = y0; y < y1; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(image.constScanLine(y - top));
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

}  // namespace orvanta
