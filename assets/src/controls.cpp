/*
 * Paints buttons, check boxes, radio buttons and the combo box arrow in their four states. A
 * button is made in two layers: buttonFace draws shadow, fill and border, then buttonContent puts
 * glyph and text on top in the ink that inkOf picks for the same tone and state. The strip makers
 * pass such drawing code to strip, which runs it once per state and sets the frames side by side.
 * Nothing is kept between calls, so a frame depends only on its arguments and the base picture.
 */
#include "controls.h"

#include "palette.h"

#include <QFontMetrics>
#include <QPainterPath>

namespace art {
namespace {

// Walks clockwise from the top left. A side whose flag is missing from corners gets radius 0 and
// its curves are skipped, which leaves square corners there, so that buttons can join edge to
// edge. The curves are quadratic with the control point in the corner itself.
QPainterPath facePath(const QRectF& r, double radius, int corners)
{
    QPainterPath path;
    const double rl = (corners & RoundLeft) ? radius : 0.0;
    const double rr = (corners & RoundRight) ? radius : 0.0;
    path.moveTo(r.left() + rl, r.top());
    path.lineTo(r.right() - rr, r.top());
    if (rr > 0) path.quadTo(r.right(), r.top(), r.right(), r.top() + rr);
    path.lineTo(r.right(), r.bottom() - rr);
    if (rr > 0) path.quadTo(r.right(), r.bottom(), r.right() - rr, r.bottom());
    path.lineTo(r.left() + rl, r.bottom());
    if (rl > 0) path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - rl);
    path.lineTo(r.left(), r.top() + rl);
    if (rl > 0) path.quadTo(r.left(), r.top(), r.left() + rl, r.top());
    path.closeSubpath();
    return path;
}

// The shadow flag is off for pressed faces, which makes them look pushed down onto the surface.
struct FaceColors {
    QColor top, bottom, border;
    bool shadow;
};

FaceColors neutral(State s)
{
    switch (s) {
    case State::Normal: return {QColor(255, 255, 255), QColor(245, 246, 249), pal::line, true};
    case State::Hover: return {QColor(255, 255, 255), QColor(250, 251, 254), pal::accent, true};
    case State::Pressed: return {QColor(212, 214, 222), QColor(222, 223, 230), QColor(150, 153, 162), false};
    case State::Disabled: return {QColor(244, 245, 247), QColor(241, 242, 245), QColor(204, 206, 212), true};
    }
    // Reached only by a value outside the four states; the switch has no default, so a compiler
    // can warn when a state is added but not handled.
    return {};
}

FaceColors primary(State s)
{
    switch (s) {
    case State::Normal: return {QColor(52, 133, 229), QColor(34, 114, 214), pal::accentEdge, true};
    case State::Hover: return {QColor(80, 153, 238), QColor(58, 137, 230), pal::accentEdge, true};
    case State::Pressed: return {QColor(26, 92, 176), QColor(30, 102, 192), QColor(18, 72, 140), false};
    case State::Disabled: return {QColor(168, 196, 234), QColor(160, 190, 230), QColor(146, 176, 218), true};
    }
    return {};
}

} // namespace

// Draws only the face and restores the painter afterwards. Neutral and Primary are painted in each
// state, while Band and Side paint nothing when Normal or Disabled, so the base picture shows
// through there.
void buttonFace(QPainter& p, const QRect& r, Tone tone, State s, int corners)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (tone) {
    case Tone::Neutral:
    case Tone::Primary: {
        const FaceColors c = tone == Tone::Neutral ? neutral(s) : primary(s);
        // The lowest row is kept for the shadow: a button 24 high has a body of 23 rows and its
        // shadow shows in row 23. A pressed face has no shadow, so that row keeps the base
        // picture.
        const QRectF body(r.x(), r.y(), r.width(), r.height() - 1);
        if (c.shadow) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 28, 48, s == State::Disabled ? 10 : 24));
            // The same shape moved down by one pixel; the body drawn next covers all but its lower
            // rim, so this has to come first.
            p.drawPath(facePath(body.translated(0, 1), kRadius, corners));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(body.toRect(), c.top, c.bottom));
        p.drawPath(facePath(body, kRadius, corners));
        p.setPen(QPen(c.border, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(facePath(body.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, corners));
        if (s == State::Pressed) {
            // the 1 px inset: a soft inner shadow along the top edge
            p.setPen(QPen(QColor(0, 0, 0, 28), 1.0));
            p.drawLine(QPointF(body.left() + kRadius, body.top() + 1.5),
                       QPointF(body.right() - kRadius, body.top() + 1.5));
        } else if (s != State::Disabled) {
            // a highlight just inside the top edge
            p.setPen(QPen(QColor(255, 255, 255, tone == Tone::Neutral ? 200 : 60), 1.0));
            p.drawLine(QPointF(body.left() + kRadius, body.top() + 1.5),
                       QPointF(body.right() - kRadius, body.top() + 1.5));
        }
        break;
    }
    case Tone::Band: {
        // The pill stays 3 pixels off the sides and 2 off the top and bottom, so the highlights of
        // neighbouring band buttons do not touch.
        const QRectF pill(r.x() + 3, r.y() + 2, r.width() - 6, r.height() - 4);
        if (s == State::Hover) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 24));
            p.drawRoundedRect(pill, kRadius, kRadius);
            p.setPen(QPen(QColor(pal::accentHover.red(), pal::accentHover.green(),
                                 pal::accentHover.blue(), 210),
                          1.0));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
        } else if (s == State::Pressed) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 70));
            p.drawRoundedRect(pill, kRadius, kRadius);
            p.setPen(QPen(QColor(0, 0, 0, 60), 1.0));
            p.drawLine(QPointF(pill.left() + kRadius, pill.top() + 0.5),
                       QPointF(pill.right() - kRadius, pill.top() + 0.5));
        }
        break;
    }
    case Tone::Side: {
        if (s == State::Hover) {
            p.fillRect(r, QColor(231, 232, 237));
            // The marker is 3 pixels wide and stops 4 short of either end. Hover uses a mix of tab
            // and accent colour, so it stays weaker than the full accent of Pressed.
            p.fillRect(QRect(r.x(), r.y() + 4, 3, r.height() - 8), pal::mix(pal::tab, pal::accent, 0.55));
        } else if (s == State::Pressed) {
            p.fillRect(r, pal::canvas);
            p.fillRect(QRect(r.x(), r.y() + 4, 3, r.height() - 8), pal::accent);
        }
        break;
    }
    }
    p.restore();
}

// Text always takes this colour, and so does a glyph unless buttonContent has a reason to colour
// it otherwise. Values outside the enums end at the plain text colour.
QColor inkOf(Tone tone, State s)
{
    switch (tone) {
    case Tone::Neutral:
        return s == State::Disabled ? pal::textDisabled : pal::text;
    case Tone::Primary:
        return s == State::Disabled ? QColor(238, 243, 251) : QColor(255, 255, 255);
    case Tone::Band:
        switch (s) {
        case State::Normal: return pal::bandGlyph;
        case State::Hover: return QColor(255, 255, 255);
        case State::Pressed: return QColor(222, 227, 238);
        case State::Disabled: return QColor(86, 94, 112);
        }
        break;
    case Tone::Side:
        switch (s) {
        case State::Normal: return QColor(72, 76, 88);
        case State::Hover: return pal::text;
        case State::Pressed: return pal::text;
        case State::Disabled: return pal::textDisabled;
        }
        break;
    }
    return pal::text;
}

void buttonContent(QPainter& p, const QRect& r, Tone tone, State s, const Content& c)
{
    const QColor ink = inkOf(tone, s);
    QColor gcol = c.glyphColor.value_or(ink);
    // Order matters here: a glyph's own colour gives way to the disabled ink, and a pressed Side
    // button turns its glyph to the accent whatever was chosen before.
    if (s == State::Disabled && c.glyphColor) gcol = ink;
    if (tone == Tone::Side && s == State::Pressed) gcol = pal::accent;
    const QFont f = uiFont(c.textSize, c.bold);
    const int gw = c.glyph ? 16 : 0;
    // The gap exists only between a glyph and a text, so either one alone is centred without an
    // offset.
    const int gap = (c.glyph && !c.text.isEmpty()) ? (tone == Tone::Side ? 8 : 7) : 0;
    const int tw = c.text.isEmpty() ? 0 : textWidth(c.text, f);
    // Pressed content moves one pixel right and down to follow the sunken face. Side buttons stay
    // still, as their pressed look is a marker and a fill.
    const int shift = (s == State::Pressed && tone != Tone::Side) ? 1 : 0;
    // Body height excludes the shadow row of raised buttons.
    const int bodyH = (tone == Tone::Neutral || tone == Tone::Primary) ? r.height() - 1 : r.height();
    // Glyph, gap and text are centred as one block: in a width of 100, 16 + 7 + 41 = 64 leaves 18
    // on the left, so the glyph starts at 18 and the text at 41. Pressed, both move one further.
    int x = r.x() + (r.width() - (gw + gap + tw)) / 2 + shift;
    // Side buttons drop the centring and start 12 pixels in, so that the entries of a column line
    // up on the left.
    if (tone == Tone::Side) x = r.x() + 12;
    const int cy = r.y() + bodyH / 2 + shift;
    if (c.glyph) {
        glyph(p, *c.glyph, QPoint(x, r.y() + (bodyH - 16) / 2 + shift), gcol);
        x += gw + gap;
    }
    if (!c.text.isEmpty()) {
        const QFontMetrics fm(f);
        // Centre the capital height on the body's middle.
        const int baseline = cy + (fm.capHeight() + 1) / 2;
        p.save();
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QPoint(x, baseline), c.text);
        p.restore();
    }
}

// The base must be exactly one frame in size, since the button fills all of it. The face goes
// first because its fill would cover the content.
QImage buttonStrip(const QImage& base, Tone tone, const Content& c, int corners)
{
    return strip(base, [&](QPainter& p, State s) {
        const QRect r(0, 0, base.width(), base.height());
        buttonFace(p, r, tone, s, corners);
        buttonContent(p, r, tone, s, c);
    });
}

// The fill and border of a check box or radio button face: white boxes
// with a grey edge when off, accent boxes when on.
static void IndicatorColors(bool on, State s, QColor& fill, QColor& border)
{
    if (!on) {
        switch (s) {
        case State::Normal: fill = pal::field; border = QColor(150, 153, 162); break;
        case State::Hover: fill = pal::field; border = pal::accent; break;
        case State::Pressed: fill = pal::tab; border = pal::accentPressed; break;
        case State::Disabled: fill = QColor(243, 244, 246); border = QColor(204, 206, 212); break;
        }
        return;
    }
    switch (s) {
    case State::Normal: fill = pal::accent; border = pal::accentEdge; break;
    case State::Hover: fill = pal::accentHover; border = pal::accentEdge; break;
    case State::Pressed: fill = pal::accentPressed; border = QColor(18, 72, 140); break;
    case State::Disabled: fill = QColor(172, 198, 234); border = QColor(156, 184, 222); break;
    }
}

void checkIndicator(QPainter& p, QPoint at, int size, bool on, State s)
{
    const QRect r(at.x(), at.y(), size, size);
    QColor fill, border;
    IndicatorColors(on, s, fill, border);
    const QColor mark = Qt::white;
    roundedBox(p, r, 3, fill, border);
    if (on) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The tick is laid out on a 16 pixel grid and scaled from there: at size 24 the factor is
        // 1.5, so it starts 6 pixels in and its line is 3 wide.
        const double k = size / 16.0;
        QPainterPath path;
        path.moveTo(at.x() + 4.0 * k, at.y() + 8.2 * k);
        path.lineTo(at.x() + 6.8 * k, at.y() + 11.0 * k);
        path.lineTo(at.x() + 12.0 * k, at.y() + 5.2 * k);
        p.strokePath(path, QPen(mark, 2.0 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.restore();
    }
}

void radioIndicator(QPainter& p, QPoint at, int size, bool on, State s)
{
    QColor fill, border;
    IndicatorColors(on, s, fill, border);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(at.x(), at.y(), size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(r);
    p.setPen(QPen(border, 1.0));
    p.setBrush(Qt::NoBrush);
    // Drawn half a pixel inwards so that the one pixel ring stays within the size given and is not
    // cut at the frame's edge.
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The dot's radius is 0.19 of the size, so a 16 pixel button gets a dot about 6 pixels
        // across.
        p.drawEllipse(r.center(), size * 0.19, size * 0.19);
    }
    p.restore();
}

QImage indicatorStrip(bool radio, bool on, int size)
{
    // The base is transparent, so the area around the round or rounded shape keeps its alpha and
    // the strip can lie on any background.
    return strip(newImage(size, size), [&](QPainter& p, State s) {
        if (radio) radioIndicator(p, QPoint(0, 0), size, on, s);
        else checkIndicator(p, QPoint(0, 0), size, on, s);
    });
}

QImage comboArrowStrip(int w, int h)
{
    return strip(newImage(w, h, pal::field), [&](QPainter& p, State s) {
        QColor bg = pal::field, ink = pal::textMuted;
        if (s == State::Hover) { bg = pal::accentTint; ink = pal::accent; }
        if (s == State::Pressed) { bg = pal::tab; ink = pal::accentPressed; }
        if (s == State::Disabled) { bg = QColor(246, 246, 248); ink = pal::textDisabled; }
        // Fills the whole frame, since the hover, pressed and disabled backgrounds differ from the
        // field colour of the base.
        p.fillRect(QRect(0, 0, w, h), bg);
        // The separator leaves 3 pixels free at both ends: with h = 20 it covers rows 3 to 16.
        vline(p, 0, 3, h - 4, pal::lineSoft);
        const int shift = s == State::Pressed ? 1 : 0;
        // Centres the 12 pixel chevron, at x = 3 for w = 18, and at 4 when pressed.
        glyph(p, Glyph::ChevronDown, QPoint((w - 12) / 2 + shift, (h - 12) / 2 + shift), ink, 12);
    });
}

} // namespace art
