// The crop and effects windows: their backgrounds (title band, the two black picture
// views, the slider track, the footer) and their buttons (transport, flips and turns,
// the twelve effect toggles, Reset).
#include "controls.h"
#include "glyphs.h"
#include "palette.h"
#include "render.h"

#include <QPainterPath>

namespace art {
namespace {

// Both windows share this size and the positions below; background draws them into each picture.
constexpr int kWidth = 900;
constexpr int kHeight = 600;
constexpr int kFooterTop = 540;
// The picture views (black, 440 x 330) and the slider's track.
const QRect kLeftView(4, 34, 440, 330);
// The right view ends at 456 + 440 = 896 and so leaves the same 4 px margin as the left one, with
// 12 px between the two.
const QRect kRightView(456, 34, 440, 330);
constexpr int kTrackLeft = 19;
constexpr int kTrackRight = 866 + 16;
// The middle row of the groove, not its top: the groove is 5 px high and covers rows 377 to 381.
// It runs from x 19 to 882, which makes it 863 px wide.
constexpr int kTrackY = 379;

// Builds the common background of both windows. The caller gives the texts and sectionY, the top
// of the heading row, since the controls below start at different heights. The painter has to end
// before dialogFooter and canvasCorners, which draw on the image themselves.
QImage background(const QString& title, const QString& hint, int sectionY, const QString& section)
{
    QImage img = dialogBase(kWidth, kHeight, title);
    QPainter p(&img);
    prepare(p);
    for (const QRect& view : {kLeftView, kRightView}) {
        p.fillRect(view, Qt::black);
        p.setPen(pal::line);
        p.setBrush(Qt::NoBrush);
        // drawRect outlines one pixel more than the width and height it is given. Growing the
        // rectangle just to the top left thus puts the line around the view on all sides: x 3 and
        // 444 for black pixels from 4 to 443.
        p.drawRect(view.adjusted(-1, -1, 0, 0));
    }
    // Slider track: a rounded groove the fill and knob are drawn over.
    roundedBox(p, QRect(kTrackLeft, kTrackY - 2, kTrackRight - kTrackLeft, 5), 2.5, pal::tabDark, pal::tabDark);
    // Section heading with a rule.
    const QFont heading = uiFont(11, true);
    // The upper-case text is kept because it is both drawn and measured. Measuring the original
    // would start the rule at the wrong place.
    const QString up = section.toUpper();
    text(p, QRect(20, sectionY, 400, 14), Qt::AlignLeft | Qt::AlignVCenter, up, heading, pal::textMuted);
    // The rule starts 8 px after the heading and runs at half the height of its 14 px row.
    hline(p, 20 + textWidth(up, heading) + 8, kWidth - 21, sectionY + 7, pal::lineSoft);
    text(p, QRect(20, 512, kWidth - 40, 18), Qt::AlignLeft | Qt::AlignVCenter, hint, uiFont(12), pal::textMuted);
    p.end();
    dialogFooter(img, kFooterTop);
    canvasCorners(img, 11);
    return img;
}

// A neutral button face with a drawn picture (centred, 16 x 16) and an optional caption.
QImage drawnButton(int w, int h, const QString& caption,
                   const std::function<void(QPainter&, const QRect&, const QColor&)>& picture)
{
    // The canvas colour remains visible outside the rounded corners of the face.
    const QImage base = newImage(w, h, pal::canvas);
    return strip(base, [&](QPainter& p, State s) {
        const QRect r(0, 0, w, h);
        buttonFace(p, r, Tone::Neutral, s, RoundBoth);
        const QColor ink = inkOf(Tone::Neutral, s);
        const int shift = s == State::Pressed ? 1 : 0;
        const QFont f = uiFont(12, true);
        // The 7 px gap belongs to the caption's width, so picture and caption are centred as one
        // block. Without a caption both drop out and the picture alone is centred.
        const int tw = caption.isEmpty() ? 0 : textWidth(caption, f) + 7;
        // For a 36 x 28 button without caption this gives x = (36 - 16) / 2 = 10 and y = 27 / 2 =
        // 5, or 11,6 when pressed.
        const int x = (w - 16 - tw) / 2 + shift;
        const int y = (h - 1 - 16) / 2 + shift;
        // The picture functions may move, turn or mirror the painter. Without save and restore the
        // caption would be drawn in their coordinates.
        p.save();
        picture(p, QRect(x, y, 16, 16), ink);
        p.restore();
        if (!caption.isEmpty()) {
            const QFontMetrics fm(f);
            p.setFont(f);
            p.setPen(ink);
            // 23 is the 16 px picture plus the 7 px gap. The y value is a baseline: half the
            // capital height below the middle line, which centres the capitals. With h = 30 and
            // capitals 9 px high it is 14 + 5 = 19.
            p.drawText(QPoint(x + 23, (h - 1) / 2 + shift + (fm.capHeight() + 1) / 2), caption);
        }
    });
}

// The bars and their 2 px gap leave 3 px free left and right and 2 px above and below in the 16 x
// 16 box. The signature is that of the picture callback, so the function is passed to drawnButton
// directly.
void pauseBars(QPainter& p, const QRect& r, const QColor& c)
{
    p.fillRect(QRect(r.x() + 3, r.y() + 2, 4, 12), c);
    p.fillRect(QRect(r.x() + 9, r.y() + 2, 4, 12), c);
}

// Two triangles mirrored about a dashed axis; vertical = mirrored top to bottom.
void mirrorGlyph(QPainter& p, const QRect& r, const QColor& c, bool vertical)
{
    p.setRenderHint(QPainter::Antialiasing);
    // center() of a 16 px box is a whole number, offset 7, so the origin lies at 7.5. The 1 px
    // axis at x 0 then covers a single pixel column instead of two halves.
    p.translate(r.center() + QPointF(0.5, 0.5));
    // A quarter turn makes the axis horizontal and brings the filled left triangle to the top. The
    // coordinates below serve both directions.
    if (vertical)
        p.rotate(90);
    QPainterPath left;
    left.moveTo(-2, -6);
    left.lineTo(-2, 6);
    left.lineTo(-8, 6);
    left.closeSubpath();
    p.fillPath(left, c);
    // The second triangle is outlined, not filled, to set it apart from the first. Its tip stops
    // at 7.5 instead of 8 because the pen adds width outside the path.
    p.setPen(QPen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath right;
    right.moveTo(2, -6);
    right.lineTo(2, 6);
    right.lineTo(7.5, 6);
    right.closeSubpath();
    p.drawPath(right);
    p.setPen(QPen(c, 1, Qt::DotLine));
    p.drawLine(QPointF(0, -8), QPointF(0, 8));
}

// A three-quarter arc with an arrow head; clockwise turns right.
void turnGlyph(QPainter& p, const QRect& r, const QColor& c, bool clockwise)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center() + QPointF(0.5, 0.5));
    // The drawing below is the clockwise one; mirroring x turns it into the other direction.
    if (!clockwise)
        p.scale(-1, 1);
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree and a negative span runs clockwise. The arc starts at
    // the top, passes right and bottom and ends at the left, which leaves the upper left quarter
    // open.
    p.drawArc(QRectF(-6, -6, 12, 12), 90 * 16, -270 * 16);
    QPainterPath head;
    head.moveTo(-1, -10);
    head.lineTo(5, -6);
    head.lineTo(-1, -2);
    head.closeSubpath();
    p.fillPath(head.translated(-1, 0), c);
}

// The effect toggles: a caption on a flat card; down = accent card, white caption.
QImage effectToggle(const QString& caption)
{
    const QImage base = newImage(59, 50, pal::canvas);
    return strip(base, [&](QPainter& p, State s) {
        const QRect r(0, 0, 59, 50);
        // These are the Normal colours; each other state replaces the ones that differ. Hover
        // keeps the text colour.
        QColor fill = pal::field;
        QColor border = pal::line;
        QColor ink = pal::text;
        switch (s) {
        case State::Normal:
            break;
        case State::Hover:
            fill = pal::accentTint;
            border = pal::accent;
            break;
        case State::Pressed:
            fill = pal::accent;
            border = pal::accentEdge;
            ink = QColor(255, 255, 255);
            break;
        case State::Disabled:
            fill = QColor(245, 246, 248);
            border = pal::lineSoft;
            ink = pal::textDisabled;
            break;
        }
        roundedBox(p, r, kRadius, fill, border);
        // The inset leaves 55 x 46 px for the caption, and word wrap lets one such as "Pencil
        // drawing" take two lines.
        text(p, r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, caption, uiFont(11, true), ink);
    });
}

// The slider's handle in four states. It differs in fill alone, so it does not move when pressed.
QImage knob()
{
    const QImage base = newImage(16, 16);
    return strip(base, [](QPainter& p, State s) {
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fill = s == State::Hover     ? pal::accentHover
                            : s == State::Pressed ? pal::accentPressed
                            : s == State::Disabled ? pal::textDisabled
                                                   : pal::accent;
        p.setPen(QPen(QColor(255, 255, 255), 2));
        p.setBrush(fill);
        // The 2 px white ring is centred on this outline and reaches from 0.5 to 15.5, so it stays
        // inside the 16 px picture.
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    });
}

} // namespace

// Writes both backgrounds first and then the buttons. The small lambdas adapt glyph, mirrorGlyph
// and turnGlyph to the picture callback by fixing the glyph or the direction.
void renderEditingWindows(Output& out)
{
    out.png(background(QStringLiteral("Crop"),
                       QStringLiteral("Drag the dashed frame or its corners on the left picture to choose the area "
                                      "to keep."),
                       440, QStringLiteral("Orientation")),
            QStringLiteral("skins/crop_bg.png"));
    out.png(background(QStringLiteral("Edit"),
                       QStringLiteral("Pick an effect; drag the dashed frame on the left picture to limit it to an "
                                      "area of the picture."),
                       430, QStringLiteral("Effects")),
            QStringLiteral("skins/edit_bg.png"));

    out.png(drawnButton(36, 28, {}, [](QPainter& p, const QRect& r, const QColor& c) {
                glyph(p, Glyph::Play, r.topLeft(), c);
            }),
            QStringLiteral("skins/btn_edit_play.png"));
    out.png(drawnButton(36, 28, {}, pauseBars), QStringLiteral("skins/btn_edit_pause.png"));
    out.png(drawnButton(36, 28, {}, [](QPainter& p, const QRect& r, const QColor& c) {
                glyph(p, Glyph::Stop, r.topLeft(), c);
            }),
            QStringLiteral("skins/btn_edit_stop.png"));
    out.png(drawnButton(150, 30, QStringLiteral("Flip horizontal"),
                        [](QPainter& p, const QRect& r, const QColor& c) { mirrorGlyph(p, r, c, false); }),
            QStringLiteral("skins/btn_flip_horizontal.png"));
    out.png(drawnButton(150, 30, QStringLiteral("Flip vertical"),
                        [](QPainter& p, const QRect& r, const QColor& c) { mirrorGlyph(p, r, c, true); }),
            QStringLiteral("skins/btn_flip_vertical.png"));
    out.png(drawnButton(150, 30, QStringLiteral("Rotate left 90"),
                        [](QPainter& p, const QRect& r, const QColor& c) { turnGlyph(p, r, c, false); }),
            QStringLiteral("skins/btn_rotate_left.png"));
    out.png(drawnButton(150, 30, QStringLiteral("Rotate right 90"),
                        [](QPainter& p, const QRect& r, const QColor& c) { turnGlyph(p, r, c, true); }),
            QStringLiteral("skins/btn_rotate_right.png"));
    // This button stands on the tab colour, like the 80 x 26 dialog buttons, while the other
    // buttons here use the canvas colour as ground.
    out.png(buttonStrip(newImage(80, 26, pal::tab), Tone::Neutral, Content{{}, QStringLiteral("Reset"), 13, true, {}}),
            QStringLiteral("skins/btn_reset.png"));
    out.png(knob(), QStringLiteral("skins/slider_knob.png"));

    // The first text goes into the file name and the second onto the card. Both are read as
    // Latin-1, so captions with other characters need a different conversion.
    const struct {
        const char* file;
        const char* caption;
    } effects[] = {{"none", "None"},       {"highlight", "Highlight"}, {"darken", "Darken"},
                   {"grayscale", "Grayscale"}, {"bright", "Bright"},  {"pencil", "Pencil drawing"},
                   {"blur", "Blur"},       {"sharpen", "Sharpen"},     {"emboss", "Emboss"},
                   {"noise", "Noise"},     {"mosaic", "Mosaic"},       {"oldfilm", "Old film"}};
    for (const auto& e : effects)
        out.png(effectToggle(QString::fromLatin1(e.caption)),
                QStringLiteral("skins/effect_%1.png").arg(QLatin1String(e.file)));
}

} // namespace art
