/*
 * Draws the figures of devices, files and discs from simple filled shapes, in a grid of 40 by 40
 * units whose middle is (20, 20). drawFigure picks one routine by shape, and the routines share a
 * few helpers for boxes, dots, rings and lit screens. Later calls paint over earlier ones, so the
 * order of calls is the stacking order. Where the grid reports the small size, fine detail is left
 * out and glyphs and lettering take fixed smaller sizes. Helpers that set a pen, brush, clip or
 * composition mode put it back afterwards. The disc cuts a real hole, so the painter should work
 * on a layer of its own.
 */
#include "profile_shapes.h"

#include "canvas.h"
#include "glyphs.h"
#include "palette.h"

#include <QPainterPath>
#include <QTransform>

namespace art {
namespace {

// Device bodies (a touch lighter than the header band) and their keys and pads.
const QColor kBody(44, 51, 66);
// Built from kBody, so it must stay below it: objects at this level are initialised in the order
// they are written.
const QColor kPart = pal::mix(kBody, Qt::white, 0.26);
const QColor kSheet = pal::field;

// The transparent border leaves just the fill, so neighbouring parts meet without an outline.
void box(QPainter& p, const QRect& r, double radius, const QColor& c)
{
    roundedBox(p, r, radius, c, Qt::transparent);
}

void dot(QPainter& p, QPointF c, double r, const QColor& color)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, r, r);
    p.restore();
}

QPainterPath circlePath(QPointF c, double r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// r is the outer radius and the width goes inwards: radius 6 and width 2 leave an opening of
// radius 4. Subtracting the paths keeps whatever lies in the opening visible. The width must be
// less than r for an opening to remain.
void ring(QPainter& p, QPointF c, double r, double width, const QColor& color)
{
    p.fillPath(circlePath(c, r).subtracted(circlePath(c, r - width)), color);
}

// Clears a path to transparent (a hole through the figure).
void knock(QPainter& p, const QPainterPath& path)
{
    p.save();
    // In this mode the painted area becomes transparent whatever the colour, so the black below is
    // just a filler. Without the restore, everything drawn later would erase too.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(path, Qt::black);
    p.restore();
}

// A plus-shaped pad centred on c: arms reach `arm` units out, bars are `bar` units thick.
void cross(QPainter& p, const Grid& g, double cx, double cy, double arm, double bar,
           const QColor& c)
{
    const QPointF m = g.point(cx, cy);
    // Lengths are rounded to whole pixels so the bars have crisp edges. Both are measured from the
    // centre, which makes a bar 2a long and 2t thick. The large gamepad, with arm 3 and bar 0.9 at
    // scale 3.6, gets a = 11 and t = 3, so bars of 22 by 6 px.
    const double a = std::round(g.len(arm));
    // At least 1 px, or a thin bar could round to nothing on an icon.
    const double t = std::max(1.0, std::round(g.len(bar)));
    const double rr = std::min(t * 0.5, 2.0);
    roundedBox(p, QRectF(m.x() - a, m.y() - t, 2 * a, 2 * t).toRect(), rr, c, Qt::transparent);
    roundedBox(p, QRectF(m.x() - t, m.y() - a, 2 * t, 2 * a).toRect(), rr, c, Qt::transparent);
}

// A round button: a ring at the large size, a plain dot at the icon size.
void roundButton(QPainter& p, const Grid& g, double cx, double cy, double r, const QColor& c)
{
    // At icon scale a radius of 1.7 units is about 2 px, and a ring 2 px wide would have no
    // opening left.
    const double px = g.radius(r);
    if (g.small()) dot(p, g.point(cx, cy), px, c);
    else ring(p, g.point(cx, cy), px, 2.0, c);
}

void letters(QPainter& p, const QRect& box, const QString& s, int size, const QColor& c)
{
    QFont f = uiFont(size, true);
    text(p, box, Qt::AlignCenter, s, f, c);
}

int playGlyphSize(const QRect& r)
{
    const int room = std::min(r.width(), r.height());
    // The sizes must run from large to small, as the first that fits is taken. A glyph may fill
    // about half of the shorter side: 40 px of room gives 24, since 48 <= 48, and 39 px gives 16.
    // Below 24 px the result is 0 and the caller draws no glyph.
    for (int s : {48, 32, 24, 16})
        if (s * 2 <= room + 8) return s;
    return 0;
}

// A lit screen in the family colour with a play glyph, or with a mark and a second line.
void screen(QPainter& p, const Grid& g, const QRect& r, double radiusU, const Look& look,
            const QString& mark = {}, const QString& sub = {})
{
    const double radius = g.len(radiusU);
    // The clip gives the gradient and the sheen the rounded corners of the screen. It is lifted
    // before the lettering and the glyph are drawn.
    p.save();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(r), radius, radius);
    p.setClipPath(shape);
    p.fillRect(r, vertical(r, pal::mix(look.base, Qt::white, 0.18), look.deep));
    // a soft sheen across the upper left
    QPainterPath sheen;
    // A triangle over 78 percent of the top edge and 62 percent of the left one, in white at about
    // a tenth of full opacity.
    sheen.moveTo(r.left(), r.top());
    sheen.lineTo(r.left() + r.width() * 0.78, r.top());
    sheen.lineTo(r.left(), r.top() + r.height() * 0.62);
    sheen.closeSubpath();
    p.fillPath(sheen, QColor(255, 255, 255, 26));
    p.restore();

    // A mark takes the place of the play glyph. A second line without a mark is not shown.
    if (!mark.isEmpty()) {
        const int big = g.small() ? 13 : 22;
        // An icon has no room for two lines, so there the mark stands alone in the middle.
        if (sub.isEmpty() || g.small()) {
            letters(p, r, mark, big, Qt::white);
        } else {
            const int h1 = 26, h2 = 16;
            // Both lines are centred as one block of 42 px: on a screen 83 px tall the block
            // starts 20 px down.
            const int top = r.top() + (r.height() - h1 - h2) / 2;
            letters(p, QRect(r.left(), top, r.width(), h1), mark, big, Qt::white);
            text(p, QRect(r.left(), top + h1, r.width(), h2), Qt::AlignCenter, sub, uiFont(12, true),
                 QColor(255, 255, 255, 210));
        }
        return;
    }
    // Screens that are too narrow stay plain: an upright phone's is about 16 px wide on an icon.
    const int s = playGlyphSize(r);
    if (s == 0) return;
    // QRect::center() rounds down: for a width of 48 it gives left + 23. The added pixel makes
    // that 24, so a glyph of even size sits in the middle.
    const QPoint c = r.center() + QPoint(1, 1);
    glyph(p, Glyph::PlayCircle, QPoint(c.x() - s / 2, c.y() - s / 2), QColor(255, 255, 255, 235), s);
}

// A pen standing beside a device, its top edge at y0 and its point at y1.
void stylus(QPainter& p, const Grid& g, double x0, double y0, double y1, const Look& look)
{
    // The shaft stops 3 units above the point to leave room for the tip.
    const QRect shaft = g.rect(x0, y0, x0 + 2, y1 - 3);
    box(p, shaft, g.len(0.8), look.base);
    // Painted over the shaft's upper end, so it reads as a cap.
    box(p, g.rect(x0, y0, x0 + 2, y0 + 2.5), g.len(0.8), kBody);
    QPainterPath tip;
    // right() and bottom() of a QRect name the last pixel inside it. The added 1 reaches the real
    // edge, so no gap shows between shaft and tip.
    tip.moveTo(shaft.left(), shaft.bottom() + 1);
    tip.lineTo(shaft.right() + 1, shaft.bottom() + 1);
    tip.lineTo(shaft.center().x() + 0.5, g.y(y1));
    tip.closeSubpath();
    p.fillPath(tip, look.base);
}

// --- files ---------------------------------------------------------------------------

// A sheet of paper with its upper right corner folded (cut by a 45 degree line).
QPainterPath sheetPath(const QRectF& r, double fold, double radius)
{
    QPainterPath body;
    body.addRoundedRect(r, radius, radius);
    const double R = r.right();
    const double T = r.top();
    QPainterPath corner;
    // The cutting triangle sticks out 2 px beyond the sheet so that no trace of the rounded corner
    // is left. Its long side still crosses the sheet's edges at (R - fold, T) and (R, T + fold).
    corner.moveTo(R - fold - 2, T - 2);
    corner.lineTo(R + 2, T - 2);
    corner.lineTo(R + 2, T + fold + 2);
    corner.closeSubpath();
    return body.subtracted(corner);
}

void document(QPainter& p, const Grid& g, const Look& look, Glyph symbol, const QString& mark)
{
    // As a QRectF, right() is the true outer edge, which the fold is measured from.
    const QRectF r(g.rect(8, 2, 32, 38));
    const double fold = std::round(g.len(8));
    const double radius = g.len(1.6);
    p.fillPath(sheetPath(r, fold, radius), pal::mix(look.base, pal::line, 0.35));
    // The same sheet, smaller by 1 px, leaves a 1 px outline of the first. Along the fold, moving
    // both edges in by 1 and keeping the fold would shift the cut by 2 across, or 1.41 px measured
    // at right angles. Taking 0.59 (2 minus the root of 2) off the fold brings that back to 1 px.
    p.fillPath(sheetPath(r.adjusted(1, 1, -1, -1), fold - 0.59, radius - 1), kSheet);
    QPainterPath flap;
    // The turned-down corner: the cut-off triangle mirrored across the fold line.
    flap.moveTo(r.right() - fold, r.top());
    flap.lineTo(r.right() - fold, r.top() + fold);
    flap.lineTo(r.right(), r.top() + fold);
    flap.closeSubpath();
    p.fillPath(flap, pal::mix(look.base, Qt::white, 0.45));

    const int cx = g.x(20);
    // Without a mark the symbol has the sheet to itself and is drawn larger, around the middle.
    if (mark.isEmpty()) {
        const int s = g.small() ? 24 : 64;
        glyph(p, symbol, QPoint(cx - s / 2, g.y(21) - s / 2), look.base, s);
        return;
    }
    const int s = g.small() ? 16 : 48;
    glyph(p, symbol, QPoint(cx - s / 2, g.y(5.5)), look.base, s);
    // The band runs from 4 to 36 while the sheet ends at 8 and 32, so it stands out 4 units on
    // both sides and gives longer marks more room.
    const QRect band = g.rect(4, 22.5, 36, 32);
    box(p, band, g.len(1), look.deep);
    letters(p, band, mark, g.small() ? 11 : 22, Qt::white);
    if (!g.small()) {
        // a line of "text" under the band
        box(p, g.rect(12, 34, 28, 34.6), 0, pal::mix(look.base, Qt::white, 0.7));
    }
}

// --- disc, screen, browser -----------------------------------------------------------

void disc(QPainter& p, const Grid& g, const Look& look, const QString& mark)
{
    const QPointF c = g.point(20, 20);
    const double R = g.radius(19);
    const QColor face = pal::mix(look.base, Qt::white, 0.72);
    // The darker disc is covered by a face 1 px smaller, which leaves a thin rim.
    dot(p, c, R, pal::mix(look.base, Qt::white, 0.2));
    dot(p, c, R - 1, face);
    // light across the surface
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    const QRectF all(c.x() - R + 1, c.y() - R + 1, 2 * R - 2, 2 * R - 2);
    // drawPie counts in sixteenths of a degree, anticlockwise from three o'clock. The wedges start
    // at 28 and 208 degrees, half a turn apart, so they form one streak of light through the
    // centre.
    p.drawPie(all, 28 * 16, 36 * 16);
    p.drawPie(all, 208 * 16, 36 * 16);
    p.restore();
    if (!g.small()) ring(p, c, std::round(R * 0.74), 1.0, pal::mix(look.base, Qt::white, 0.66));
    // the hub with the hole through it
    const double hub = g.radius(6.5, 5);
    // The hub comes after the wedges and hides where they meet.
    dot(p, c, hub, pal::mix(look.base, Qt::white, 0.45));
    dot(p, c, hub - 1, kSheet);
    // This comes after the hub, which would otherwise fill the hole again.
    knock(p, circlePath(c, g.radius(2.6, 2)));
    // The lettering starts at 27 units, just below the hub, which ends at 26.5.
    if (!mark.isEmpty())
        letters(p, g.rect(4, 27, 36, 34), mark, g.small() ? 11 : 22,
                pal::mix(look.deep, Qt::black, 0.3)); // dark enough on the pale face
}

void tvScreen(QPainter& p, const Grid& g, const Look& look, const QString& mark, const QString& sub)
{
    // The neck is drawn first and reaches 1 unit under the set and half a unit into the foot, so
    // rounding cannot open a gap between them.
    box(p, g.rect(17.5, 29, 22.5, 34), 0, kPart);
    box(p, g.rect(11, 33.5, 29, 35.5), g.len(1), kBody);
    box(p, g.rect(1, 4, 39, 30), g.len(1.5), kBody);
    screen(p, g, g.rect(2.5, 5.5, 37.5, 28.5), 0.4, look, mark, sub);
}

void browser(QPainter& p, const Grid& g, const Look& look, const QString& mark)
{
    const QRect w = g.rect(1, 5, 39, 35);
    const double radius = g.len(2);
    roundedBox(p, w, radius, kSheet, pal::mix(look.base, pal::line, 0.35));
    // The title bar is a plain rectangle cut by the window's outline: its upper corners come out
    // round while its lower edge stays straight.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(QRectF(w), radius, radius);
    p.setClipPath(clip);
    p.fillRect(QRect(w.left(), w.top(), w.width(), g.y(11) - w.top()), kBody);
    p.restore();
    for (int i = 0; i < 3; ++i) dot(p, g.point(4.5 + 3 * i, 8), g.radius(0.9), kPart);
    box(p, g.rect(14, 6.8, 36, 9.2), g.len(1.2), kPart);
    // page: the player with a line of text under it
    const QRect page(w.left() + 1, g.y(11), w.width() - 2, w.bottom() - g.y(11));
    // On an icon the mark is dropped and the player moves to the middle of the page.
    const bool withMark = !mark.isEmpty() && !g.small();
    const int s = g.small() ? 16 : 48;
    const int cy = withMark ? g.y(20) : (page.top() + page.bottom()) / 2 + 1;
    glyph(p, Glyph::PlayCircle, QPoint(g.x(20) - s / 2, cy - s / 2), look.base, s);
    if (withMark) letters(p, g.rect(4, 26.5, 36, 33), mark, 16, look.deep);
}

// --- phones and tablets --------------------------------------------------------------

void phone(QPainter& p, const Grid& g0, const Look& look, Shape s, int flags)
{
    // With a pen the device moves left so that the pair stays roughly centred: the body at 12 to
    // 28 goes to 9.5 to 25.5 and the pen stands at 29.5 to 31.5. The pen itself is drawn on the
    // unmoved grid g0.
    const Grid g = (flags & Stylus) ? g0.moved(-2.5, 0) : g0;
    switch (s) {
    case Shape::Phone:
        box(p, g.rect(12, 1, 28, 39), g.len(3.2), kBody);
        screen(p, g, g.rect(13.25, 2.25, 26.75, 37.75), 2.2, look);
        // In the body's colour and starting at the screen's top edge, this looks like part of the
        // frame reaching into the screen.
        if (!g.small()) box(p, g.rect(17.5, 2.25, 22.5, 3.8), g.len(0.8), kBody);
        break;
    case Shape::PhoneHome:
        box(p, g.rect(12, 1, 28, 39), g.len(3.4), kBody);
        box(p, g.rect(18, 3, 22, 4), g.len(0.5), kPart);
        screen(p, g, g.rect(13.5, 5.5, 26.5, 33.5), 0.3, look);
        // The button sits about midway between the screen's end at 33.5 and the body's end at 39.
        roundButton(p, g, 20, 36.3, 1.7, kPart);
        break;
    case Shape::PhoneKeys:
        box(p, g.rect(12, 1, 28, 39), g.len(3), kBody);
        box(p, g.rect(18, 2.6, 22, 3.4), g.len(0.4), kPart);
        screen(p, g, g.rect(13.5, 4.5, 26.5, 31), 0.3, look);
        box(p, g.rect(14, 32.5, 26, 37.5), g.len(1.6), kPart);
        dot(p, g.point(20, 35), g.radius(1.2), look.base);
        break;
    case Shape::PhoneKeypad: {
        box(p, g.rect(12, 1, 28, 39), g.len(3.5), kBody);
        screen(p, g, g.rect(14, 4, 26, 18.5), 0.4, look);
        box(p, g.rect(14, 20.2, 17.2, 22.6), g.len(0.6), kPart);
        box(p, g.rect(22.8, 20.2, 26, 22.6), g.len(0.6), kPart);
        dot(p, g.point(20, 21.4), g.radius(1.8), kPart);
        dot(p, g.point(20, 21.4), g.radius(0.7), look.base);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                // Keys are 3.6 wide and 4.2 apart, so the third ends at 14 + 8.4 + 3.6 = 26, flush
                // with the screen above. The last row ends at 37.2, inside the body.
                const double x0 = 14 + c * 4.2;
                const double y0 = 24.6 + r * 3.4;
                box(p, g.rect(x0, y0, x0 + 3.6, y0 + 2.4), g.len(0.7), kPart);
            }
        break;
    }
    case Shape::PhoneKeyboard: {
        box(p, g.rect(10, 2, 30, 38), g.len(4), kBody);
        screen(p, g, g.rect(12, 4, 28, 19), 0.4, look);
        box(p, g.rect(17.5, 20.6, 22.5, 23.4), g.len(1), kPart);
        box(p, g.rect(12.5, 21.2, 16, 22.8), g.len(0.6), kPart);
        box(p, g.rect(24, 21.2, 27.5, 22.8), g.len(0.6), kPart);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                // Five keys of 2.7 at a distance of 3.28 end at 27.82, just inside the screen's
                // right edge at 28. A change to one number needs the other adjusted.
                const double x0 = 12 + c * 3.28;
                const double y0 = 25 + r * 3;
                box(p, g.rect(x0, y0, x0 + 2.7, y0 + 2.1), g.len(0.8), kPart);
            }
        break;
    }
    // drawFigure sends just the five phone shapes here; another shape would draw no device.
    default:
        break;
    }
    if (flags & Stylus) stylus(p, g0, 29.5, 6, 36.5, look);
}

void tablet(QPainter& p, const Grid& g0, const Look& look, bool homeButton, int flags)
{
    // The upright body at 6 to 34 moves to 3 to 31, which clears the place of the pen at 33 to 35.
    const Grid g = (flags & Stylus) ? g0.moved(-3, 0) : g0;
    // Tested first, so a landscape tablet is drawn without a home button even if one is asked for.
    if (flags & Landscape) {
        box(p, g.rect(1, 6, 39, 34), g.len(3), kBody);
        screen(p, g, g.rect(4.5, 8, 35.5, 32), 0.4, look);
        dot(p, g.point(2.75, 20), g.radius(0.5), kPart);
    } else if (homeButton) {
        box(p, g.rect(6, 0.5, 34, 39.5), g.len(3.2), kBody);
        screen(p, g, g.rect(8, 4.5, 32, 35.5), 0.3, look);
        dot(p, g.point(20, 2.5), g.radius(0.5), kPart);
        roundButton(p, g, 20, 37.5, 1.4, kPart);
    } else {
        box(p, g.rect(6, 1, 34, 39), g.len(3), kBody);
        screen(p, g, g.rect(7.75, 3.5, 32.25, 36.5), 0.4, look);
        dot(p, g.point(20, 2.25), g.radius(0.45), kPart);
    }
    if (flags & Stylus) stylus(p, g0, 33, 7, 36, look);
}

// --- players and consoles ------------------------------------------------------------

void wheelPlayer(QPainter& p, const Grid& g, const Look& look, bool slim)
{
    // Centre and radius of the wheel. The slim body is 14 units wide and a wheel of radius 5.6
    // leaves 1.4 at each side; the wide one takes 7.6.
    const double wy = slim ? 28 : 28.5;
    const double wr = slim ? 5.6 : 7.6;
    if (slim) {
        box(p, g.rect(13, 2, 27, 38), g.len(3), kBody);
        screen(p, g, g.rect(14.5, 3.5, 25.5, 18), 0.4, look);
    } else {
        box(p, g.rect(9, 1, 31, 39), g.len(3.5), kBody);
        screen(p, g, g.rect(11.5, 3.5, 28.5, 18), 0.4, look);
    }
    dot(p, g.point(20, wy), g.radius(wr), kPart);
    dot(p, g.point(20, wy), g.radius(wr * 0.36), kBody);
    if (!g.small()) {
        // The hub ends at 0.36 of the radius, so 0.7 puts the four marks about halfway between hub
        // and rim.
        const double d = wr * 0.7;
        for (QPointF off : {QPointF(0, -d), QPointF(0, d), QPointF(-d, 0), QPointF(d, 0)})
            dot(p, g.point(20 + off.x(), wy + off.y()), 1.5, kBody);
    }
}

// The pad is centred at 32, midway between the screen's end at 25 and the body's end at 39. Its
// middle is painted in the body's colour, which looks like an opening without clearing anything.
void pocketPlayer(QPainter& p, const Grid& g, const Look& look, bool roundPad)
{
    box(p, g.rect(11, 1, 29, 39), g.len(3), kBody);
    screen(p, g, g.rect(12.5, 2.5, 27.5, 25), 0.4, look);
    if (roundPad) {
        dot(p, g.point(20, 32), g.radius(4.8), kPart);
        dot(p, g.point(20, 32), g.radius(1.7), kBody);
    } else {
        box(p, g.rect(15.5, 27.5, 24.5, 36.5), g.len(2.6), kPart);
        box(p, g.rect(18.3, 30.3, 21.7, 33.7), g.len(0.9), kBody);
    }
}

void widePlayer(QPainter& p, const Grid& g, const Look& look)
{
    box(p, g.rect(1, 9, 39, 31), g.len(3.5), kBody);
    screen(p, g, g.rect(8.5, 11, 31.5, 29), 0.4, look);
    // Centred in the strip beside the screen: 4.75 is midway between 1 and 8.5. The two buttons at
    // 35.25 match it on the right.
    cross(p, g, 4.75, 20, 2.6, 0.8, kPart);
    dot(p, g.point(35.25, 17.5), g.radius(1.2), kPart);
    dot(p, g.point(35.25, 22.5), g.radius(1.2), look.base);
}

void handheld(QPainter& p, const Grid& g, const Look& look, bool twoSticks)
{
    const QRect body = g.rect(0.5, 10.5, 39.5, 29.5);
    // A corner radius of half the height turns both ends into half circles.
    box(p, body, body.height() / 2.0, kBody);
    screen(p, g, g.rect(9.5, 12, 30.5, 28), 0.3, look);
    cross(p, g, 5, 17.3, 2.3, 0.7, kPart);
    const double off = 1.9;
    for (QPointF d : {QPointF(0, -off), QPointF(0, off), QPointF(-off, 0), QPointF(off, 0)})
        dot(p, g.point(35 + d.x(), 17.3 + d.y()), g.radius(0.8), kPart);
    dot(p, g.point(5.5, 24), g.radius(1.5), kPart);
    // The mirror image of the left stick about the middle: 5.5 and 34.5 add up to 40.
    if (twoSticks) dot(p, g.point(34.5, 24), g.radius(1.5), kPart);
}

void gamepad(QPainter& p, const Grid& g, const Look& look, bool offsetSticks)
{
    QPainterPath body;
    const QRect top = g.rect(4, 11, 36, 26);
    body.addRoundedRect(QRectF(top), top.height() / 2.0, top.height() / 2.0);
    for (int side : {-1, 1}) {
        QPainterPath grip;
        const double w = g.len(9), h = g.len(15);
        // Built around the origin, so that the rotation below turns the grip about its own centre.
        grip.addRoundedRect(QRectF(-w / 2, -h / 2, w, h), w / 2, w / 2);
        QTransform t;
        t.translate(g.x(20 + side * 10.5), g.y(25.5));
        // Qt applies the last call first: the grip is turned, then moved into place. Positive
        // angles run clockwise on screen, so the minus sign swings the lower end of both grips
        // outwards.
        t.rotate(-side * 24.0);
        // The parts are joined and filled once, so no seam shows where their smoothed edges meet.
        body = body.united(t.map(grip));
    }
    p.fillPath(body, kBody);

    // The flag swaps the pad and the left stick. Without it the sticks stand level at 15.5 and
    // 24.5, mirrored about 20; with it the left stick is up at 18.5 and the pad takes the lower
    // place.
    const QPointF padAt = offsetSticks ? QPointF(15.5, 24) : QPointF(11, 18.5);
    const QPointF leftStick = offsetSticks ? QPointF(11, 18.5) : QPointF(15.5, 24);
    cross(p, g, padAt.x(), padAt.y(), 3.0, 0.9, kPart);
    const double off = 2.5;
    for (QPointF d : {QPointF(0, -off), QPointF(0, off), QPointF(-off, 0), QPointF(off, 0)})
        dot(p, g.point(29 + d.x(), 18.5 + d.y()), g.radius(1.05), kPart);
    for (QPointF s : {leftStick, QPointF(24.5, 24)}) {
        dot(p, g.point(s.x(), s.y()), g.radius(2.4), kPart);
        if (!g.small()) dot(p, g.point(s.x(), s.y()), g.radius(1.3), kBody);
    }
    dot(p, g.point(20, 16), g.radius(1.2), look.base);
}

void tvBox(QPainter& p, const Grid& g, const Look& look)
{
    box(p, g.rect(1, 3, 31, 23), g.len(1.5), kBody);
    screen(p, g, g.rect(2.5, 4.5, 29.5, 21.5), 0.3, look);
    box(p, g.rect(7, 26, 25, 31), g.len(1.6), kBody);
    dot(p, g.point(10, 28.5), g.radius(0.55), look.base);
    box(p, g.rect(33, 10, 38, 37), g.len(2.5), kBody);
    // The ring is thinner on an icon, where its radius is about 2 px and a width of 2 would close
    // it.
    ring(p, g.point(35.5, 14.5), g.radius(1.9), g.small() ? 1.0 : 2.0, kPart);
    dot(p, g.point(35.5, 20.5), g.radius(0.8), kPart);
    dot(p, g.point(35.5, 24), g.radius(0.8), kPart);
}

// --- book and clapperboard -----------------------------------------------------------

QPainterPath pagePath(const Grid& g, int side, double lift)
{
    // one page of an open book, from the spine (x 20) outwards
    auto X = [&](double u) { return static_cast<double>(g.x(20 + side * (u - 20))); };
    QPainterPath page;
    page.moveTo(X(20), g.y(17 - lift));
    page.cubicTo(X(15), g.y(14 - lift), X(8), g.y(14 - lift), X(2.5 - lift), g.y(16 - lift));
    page.lineTo(X(2.5 - lift), g.y(35));
    page.cubicTo(X(8), g.y(33.2), X(15), g.y(33.2), X(20), g.y(36.5));
    page.closeSubpath();
    return page;
}

void book(QPainter& p, const Grid& g, const Look& look)
{
    const int s = g.small() ? 16 : 48;
    glyph(p, Glyph::Note, QPoint(g.x(20) - s / 2, g.y(0.5)), look.base, s);
    // More lift at the small size, as 1.2 units would be little more than 1 px there.
    const double lift = g.small() ? 2.0 : 1.2;
    for (int side : {-1, 1}) {
        // The cover is the page outline, widened and moved down by at least 2 px, so it shows
        // beside and below the page. Both covers are drawn before either page, or the second would
        // overlap the first page at the spine.
        QPainterPath cover = pagePath(g, side, lift).translated(0, std::max(2.0, g.len(1.4)));
        p.fillPath(cover, look.deep);
    }
    for (int side : {-1, 1}) p.fillPath(pagePath(g, side, 0), kSheet);
    if (g.small()) return;
    // lines of text on both pages
    const QColor ink = pal::mix(look.base, Qt::white, 0.62);
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            const double y = 20 + i * 3.2;
            // Lines run from 6 to 17 on one page and from 23 to 34 on the other, at equal
            // distances from the spine.
            const double a = side < 0 ? 6 : 23;
            p.fillRect(QRect(g.x(a), g.y(y), g.x(a + 11) - g.x(a), 2), ink);
        }
}

void clapper(QPainter& p, const Grid& g, const Look& look, const QString& mark)
{
    const QRect board = g.rect(5, 16, 35, 36);
    box(p, board, g.len(1.4), kBody);
    // the hinged arm, raised, and the fixed bar under it, both striped
    auto stripes = [&](const QRectF& r, const QTransform& t) {
        QPainterPath bar;
        bar.addRoundedRect(r, g.len(0.6), g.len(0.6));
        p.fillPath(t.map(bar), kBody);
        // the stripes stay inside a dark rim, so the bar keeps its outline on white
        const double rim = g.small() ? 1.0 : 2.0;
        QPainterPath inner;
        inner.addRect(r.adjusted(rim, rim, -rim, -rim));
        p.save();
        p.setClipPath(t.map(inner));
        const double step = g.len(5);
        // Stripe and gap are each half a step wide. Because the stripes slant, the first starts
        // one bar height to the left of the bar; its lower end then begins right at the left edge
        // and the corner is not left dark. The clip cuts off what sticks out.
        for (double x = r.left() - r.height(); x < r.right(); x += step) {
            QPainterPath st;
            st.moveTo(x + step * 0.5, r.top());
            st.lineTo(x + step * 0.5 + step * 0.5, r.top());
            st.lineTo(x + step * 0.5 + r.height(), r.bottom());
            st.lineTo(x + r.height(), r.bottom());
            st.closeSubpath();
            p.fillPath(t.map(st), kSheet);
        }
        p.restore();
    };
    stripes(QRectF(g.rect(5, 11.5, 35, 15.5)), QTransform());
    QTransform lift;
    // Turns the arm about the hinge at (5, 11): the last call acts first, moving the hinge to the
    // origin, then comes the turn, then the way back. A negative angle is anticlockwise on screen,
    // so the right end rises.
    lift.translate(g.x(5), g.y(11));
    lift.rotate(-14);
    lift.translate(-g.x(5), -g.y(11));
    stripes(QRectF(g.rect(5, 6.5, 35, 10.5)), lift);
    // The pin comes after both bars so that it lies on top of them.
    dot(p, g.point(6.5, 11), g.radius(1.2), kPart);
    // The lettering is too large for an icon, so a plain bar stands in for it.
    if (g.small()) {
        box(p, g.rect(9, 30, 31, 32), 0, kPart);
        return;
    }
    letters(p, g.rect(5, 18.5, 35, 27), mark, 22, Qt::white);
    p.fillRect(QRect(g.x(9), g.y(29.5), g.x(31) - g.x(9), 2), kPart);
    p.fillRect(QRect(g.x(9), g.y(32.5), g.x(21) - g.x(9), 2), kPart);
    // Widths are differences of grid positions, so the ends line up with the line above. The gap
    // from 21 to 23 sets off this piece in the family colour.
    p.fillRect(QRect(g.x(23), g.y(32.5), g.x(31) - g.x(23), 2), look.base);
}

} // namespace

// Hands each routine just what it uses: the second line reaches the TV screen alone, and phones
// and tablets get the raw flags while other shapes get the one bit they know. Flags and texts a
// shape has no use for are ignored.
void drawFigure(QPainter& p, const Grid& g, const Figure& f, const Look& look)
{
    switch (f.shape) {
    case Shape::VideoFile: document(p, g, look, Glyph::Film, f.mark); break;
    case Shape::AudioFile: document(p, g, look, Glyph::Note, f.mark); break;
    // The empty mark makes document draw the large symbol alone, whatever mark the figure carries.
    case Shape::GenericFile: document(p, g, look, Glyph::PlayCircle, {}); break;
    case Shape::Screen: tvScreen(p, g, look, f.mark, f.sub); break;
    case Shape::Disc: disc(p, g, look, f.mark); break;
    case Shape::Browser: browser(p, g, look, f.mark); break;
    case Shape::Phone:
    case Shape::PhoneHome:
    case Shape::PhoneKeys:
    case Shape::PhoneKeypad:
    case Shape::PhoneKeyboard: phone(p, g, look, f.shape, f.flags); break;
    case Shape::Tablet: tablet(p, g, look, false, f.flags); break;
    case Shape::TabletHome: tablet(p, g, look, true, f.flags); break;
    case Shape::WheelPlayer: wheelPlayer(p, g, look, f.flags & Slim); break;
    case Shape::PocketPlayer: pocketPlayer(p, g, look, f.flags & RoundPad); break;
    case Shape::WidePlayer: widePlayer(p, g, look); break;
    case Shape::Handheld: handheld(p, g, look, f.flags & TwoSticks); break;
    case Shape::Gamepad: gamepad(p, g, look, f.flags & OffsetSticks); break;
    case Shape::TvBox: tvBox(p, g, look); break;
    case Shape::Book: book(p, g, look); break;
    case Shape::Clapper: clapper(p, g, look, f.mark); break;
    }
}

} // namespace art
