/*
 * Draws the one-colour icons of the skin from vector shapes on a 16 x 16 grid. Each call of glyph
 * creates a transparent layer of the wanted size, lets draw put the shapes into it and then blends
 * the finished picture onto the caller's painter. Shapes are either added in the icon's colour or
 * cut out again, so within an icon the order of the steps decides what remains visible. No state
 * is kept between calls.
 */
#include "glyphs.h"

#include "canvas.h"

#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace art {
namespace {

// A glyph is drawn in a layer of its own, so cut-outs clear only the glyph.
class Layer {
public:
    // Opens the painter on the new image. This relies on img_ being declared before p_, as members
    // are initialised in the order of their declaration.
    Layer(int size, const QColor& c) : img_(newImage(size, size)), p_(&img_), color_(c)
    {
        prepare(p_);
        // Callers of the drawing methods keep to grid units from 0 to 16. A size of 32 gives a
        // factor of 2, so line widths grow along with the shapes.
        const double s = size / 16.0;
        p_.scale(s, s);
    }

    void fill(const QPainterPath& path)
    {
        // Set on each call, because a knock before it leaves the painter in Clear mode and the
        // fill would erase instead of paint.
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p_.fillPath(path, color_);
    }
    void fillRect(double x, double y, double w, double h)
    {
        QPainterPath path;
        path.addRect(x, y, w, h);
        fill(path);
    }
    void fillRound(double x, double y, double w, double h, double r)
    {
        QPainterPath path;
        path.addRoundedRect(x, y, w, h, r, r);
        fill(path);
    }
    void fillCircle(double cx, double cy, double r)
    {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), r, r);
        fill(path);
    }
    void stroke(const QPainterPath& path, double w, Qt::PenCapStyle cap = Qt::RoundCap,
                Qt::PenJoinStyle join = Qt::RoundJoin)
    {
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p_.strokePath(path, QPen(color_, w, Qt::SolidLine, cap, join));
    }
    // Makes the covered pixels transparent again, so the caller's background shows through the
    // hole. In Clear mode the colour has no effect; just the area counts.
    void knock(const QPainterPath& path)
    {
        p_.setCompositionMode(QPainter::CompositionMode_Clear);
        p_.fillPath(path, Qt::black);
    }
    void knockStroke(const QPainterPath& path, double w, Qt::PenCapStyle cap = Qt::RoundCap)
    {
        p_.setCompositionMode(QPainter::CompositionMode_Clear);
        p_.strokePath(path, QPen(Qt::black, w, Qt::SolidLine, cap, Qt::RoundJoin));
    }
    void knockRect(double x, double y, double w, double h)
    {
        QPainterPath path;
        path.addRect(x, y, w, h);
        knock(path);
    }
    void knockCircle(double cx, double cy, double r)
    {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), r, r);
        knock(path);
    }
    // Ends the painter before the image is handed out. The layer must not be drawn on afterwards.
    QImage finish()
    {
        p_.end();
        return img_;
    }

private:
    // Keep this above p_: the painter needs the image to exist first, and it is destroyed before
    // the image.
    QImage img_;
    QPainter p_;
    QColor color_;
};

// Joins the points with straight lines. closed matters for strokes, where it adds the last side
// and a proper join at the first point; a fill closes the shape by itself. An empty list gives an
// empty path.
QPainterPath poly(std::initializer_list<QPointF> pts, bool closed = false)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first) path.moveTo(pt);
        else path.lineTo(pt);
        first = false;
    }
    if (closed) path.closeSubpath();
    return path;
}

QPainterPath circle(double cx, double cy, double r)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

// The folder outline shared by three glyphs, so a change here shows in Downloaded, OpenExternal
// and Folder. The quadTo calls use the corner itself as control point, which rounds it by one
// unit.
QPainterPath folderShape()
{
    QPainterPath path;
    path.moveTo(1, 3.5);
    path.quadTo(1, 2.5, 2, 2.5);
    path.lineTo(5.8, 2.5);
    path.lineTo(7.3, 4);
    path.lineTo(14, 4);
    path.quadTo(15, 4, 15, 5);
    path.lineTo(15, 13);
    path.quadTo(15, 14, 14, 14);
    path.lineTo(2, 14);
    path.quadTo(1, 14, 1, 13);
    path.closeSubpath();
    return path;
}

QPainterPath gearShape()
{
    // The teeth reach inwards to radius 3.4 and so overlap the disc of radius 5. united merges
    // them into one outline; simply adding them to the path would leave holes where they overlap,
    // as a path is filled by the odd-even rule.
    QPainterPath body = circle(8, 8, 5.0);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-1.55, -7.6, 3.1, 4.2), 0.7, 0.7);
        QTransform t;
        // The transform acts on the tooth in reverse order: it is first turned about the origin,
        // where it points up, and then moved to the centre 8,8.
        t.translate(8, 8);
        t.rotate(i * 45.0);
        body = body.united(t.map(tooth));
    }
    // The hole is cut last, from the merged shape. Its radius of 2.3 stays inside the inner ends
    // of the teeth.
    return body.subtracted(circle(8, 8, 2.3));
}

// A four-pointed star: the tips lie at distance r and the corners between them at 0.28 r in x and
// y. For r = 2 those corners are just 0.56 from the centre, which makes the points slim.
QPainterPath sparkle(double cx, double cy, double r)
{
    const double k = r * 0.28;
    return poly({{cx, cy - r}, {cx + k, cy - k}, {cx + r, cy}, {cx + k, cy + k}, {cx, cy + r},
                 {cx - k, cy + k}, {cx - r, cy}, {cx - k, cy - k}},
                true);
}

// Holds the shapes of each glyph. Fills come before the knocks that cut into them, and a part
// drawn after a knock stays whole. The switch has no default, so a glyph without a case would give
// an empty picture.
void draw(Layer& L, Glyph g)
{
    switch (g) {
    case Glyph::Minimize:
        L.fillRect(3, 10, 10, 2);
        break;
    case Glyph::Close:
        L.stroke(poly({{4, 4}, {12, 12}}), 2);
        L.stroke(poly({{12, 4}, {4, 12}}), 2);
        break;
    case Glyph::Cross:
        L.stroke(poly({{5, 5}, {11, 11}}), 2);
        L.stroke(poly({{11, 5}, {5, 11}}), 2);
        break;
    case Glyph::Menu:
        L.fillRect(2, 3, 12, 2);
        L.fillRect(2, 7, 12, 2);
        L.fillRect(2, 11, 12, 2);
        break;
    case Glyph::Help: {
        // With a pen of 2 the radius of 7 reaches out to 8, exactly the edge of the grid. A larger
        // circle would be clipped.
        L.stroke(circle(8, 8, 7), 2);
        QPainterPath q;
        q.moveTo(5.9, 6.1);
        q.cubicTo(5.9, 4.8, 6.8, 4.0, 8.0, 4.0);
        q.cubicTo(9.3, 4.0, 10.2, 4.8, 10.2, 5.9);
        q.cubicTo(10.2, 7.1, 9.2, 7.5, 8.6, 7.9);
        q.cubicTo(8.1, 8.3, 8.0, 8.7, 8.0, 9.4);
        L.stroke(q, 1.8);
        L.fillCircle(8, 11.9, 1.15);
        break;
    }
    case Glyph::Gear:
        L.fill(gearShape());
        break;
    case Glyph::Update:
        L.stroke(circle(8, 8, 7), 2);
        L.fillRect(7, 5.5, 2, 6.5);
        L.stroke(poly({{5, 7.5}, {8, 4.5}, {11, 7.5}}), 2);
        break;
    case Glyph::Social: {
        QPainterPath sq;
        sq.addRoundedRect(1, 1, 14, 14, 3, 3);
        L.fill(sq);
        QPainterPath f;
        f.moveTo(12.4, 3.7);
        f.cubicTo(10.3, 3.4, 9.4, 4.4, 9.4, 6.4);
        // The cut runs past the square's lower edge at 15, so with its flat end it leaves no thin
        // line at the bottom.
        f.lineTo(9.4, 15.2);
        L.knockStroke(f, 2.2, Qt::FlatCap);
        L.knockRect(7.0, 7.3, 5.2, 1.9);
        break;
    }
    case Glyph::Plus:
        L.fillRect(7, 3, 2, 10);
        L.fillRect(3, 7, 10, 2);
        break;
    case Glyph::ChevronDown:
        L.stroke(poly({{4, 6}, {8, 10}, {12, 6}}), 2);
        break;
    case Glyph::ChevronUp:
        L.stroke(poly({{4, 10}, {8, 6}, {12, 10}}), 2);
        break;
    case Glyph::ChevronRight:
        L.stroke(poly({{6, 4}, {10, 8}, {6, 12}}), 2);
        break;
    case Glyph::Download:
        L.fillRect(7, 1.5, 2, 8);
        L.stroke(poly({{4.5, 6.5}, {8, 10}, {11.5, 6.5}}), 2);
        L.stroke(poly({{2, 10}, {2, 14}, {14, 14}, {14, 10}}), 2, Qt::FlatCap, Qt::MiterJoin);
        break;
    case Glyph::Downloaded:
        L.fill(folderShape());
        L.knockStroke(poly({{5.2, 9.2}, {7.3, 11.3}, {11, 7.4}}), 1.8);
        break;
    case Glyph::Merge:
        L.stroke(poly({{2, 3}, {5, 3}, {9, 8}, {14, 8}}), 2);
        L.stroke(poly({{2, 13}, {5, 13}, {9, 8}}), 2);
        L.stroke(poly({{11.3, 5.3}, {14, 8}, {11.3, 10.7}}), 2);
        break;
    case Glyph::Trash: {
        L.fillRect(2, 3, 12, 2);
        L.fillRect(6, 1, 4, 2);
        L.fill(poly({{3.4, 6}, {12.6, 6}, {11.8, 15}, {4.2, 15}}, true));
        L.knockRect(6, 8, 1, 5);
        L.knockRect(9, 8, 1, 5);
        break;
    }
    case Glyph::Sliders:
        L.fillRect(2, 3, 12, 2);
        L.fillRect(2, 7, 12, 2);
        L.fillRect(2, 11, 12, 2);
        // Each knob first clears a circle of 3.1 and then fills one of 2.1, which leaves a gap of
        // one unit between knob and bar.
        L.knockCircle(10.5, 4, 3.1);
        L.knockCircle(5.5, 8, 3.1);
        L.knockCircle(10.5, 12, 3.1);
        L.fillCircle(10.5, 4, 2.1);
        L.fillCircle(5.5, 8, 2.1);
        L.fillCircle(10.5, 12, 2.1);
        break;
    case Glyph::FolderOpen:
        L.stroke(poly({{2, 4}, {6, 4}, {8, 6}, {14, 6}, {14, 13}, {2, 13}}, true), 2,
                 Qt::FlatCap, Qt::MiterJoin);
        break;
    case Glyph::OpenExternal:
        L.fill(folderShape());
        L.knockStroke(poly({{5.6, 11.6}, {10.4, 6.8}}), 1.7);
        L.knockStroke(poly({{7.2, 6.8}, {10.4, 6.8}, {10.4, 10.0}}), 1.7);
        break;
    case Glyph::Power: {
        QPainterPath arc;
        const QRectF r(2.5, 3.5, 11, 11);
        // arcMoveTo sets the start without drawing; otherwise arcTo would add a line from the
        // path's origin. The arc runs counter-clockwise from 125 over 290 degrees, which leaves 70
        // degrees open, centred at the top where the upright line passes.
        arc.arcMoveTo(r, 125);
        arc.arcTo(r, 125, 290);
        L.stroke(arc, 2);
        L.stroke(poly({{8, 1.8}, {8, 8}}), 2);
        break;
    }
    case Glyph::Play: {
        QPainterPath t = poly({{4.6, 2.6}, {13.4, 8}, {4.6, 13.4}}, true);
        L.fill(t);
        // Stroking the filled triangle with round joins softens its corners and makes it 0.6 units
        // larger on each side.
        L.stroke(t, 1.2);
        break;
    }
    case Glyph::Stop:
        L.fillRound(3, 3, 10, 10, 2);
        break;
    case Glyph::Check:
        L.stroke(poly({{3, 8.5}, {6.5, 12}, {13, 4.5}}), 2);
        break;
    case Glyph::Mail:
        L.fillRound(1, 3, 14, 10, 1.6);
        L.knockStroke(poly({{2.2, 4.6}, {8, 9}, {13.8, 4.6}}), 1.4);
        break;
    case Glyph::Bubble:
        L.fillRound(1, 2, 14, 10, 3);
        // The tail overlaps the body, and both are filled before the dots are cut out.
        L.fill(poly({{4, 10}, {4, 15}, {9, 11}}, true));
        L.knockCircle(5, 7, 1.1);
        L.knockCircle(8, 7, 1.1);
        L.knockCircle(11, 7, 1.1);
        break;
    case Glyph::Document:
        L.fillRound(3, 1, 10, 14, 1.6);
        L.knockRect(5, 4, 6, 1);
        L.knockRect(5, 7, 6, 1);
        L.knockRect(5, 10, 4, 1);
        break;
    case Glyph::Info:
        L.fillCircle(8, 8, 7);
        L.knockCircle(8, 4.7, 1.2);
        L.knockRect(7, 7, 2, 5.5);
        break;
    case Glyph::Film:
        L.fillRound(1, 3, 14, 10, 1.6);
        for (int i = 0; i < 4; ++i) {
            // The holes start at 2.5, 5.7, 8.9 and 12.1; the last one ends at 13.9, inside the
            // body's edge at 15.
            L.knockRect(2.5 + i * 3.2, 4, 1.8, 1.5);
            L.knockRect(2.5 + i * 3.2, 10.5, 1.8, 1.5);
        }
        // The whole middle band is cleared and then its centre filled again, which leaves a gap of
        // 2.1 units on each side of the picture.
        L.knockRect(1.9, 6.5, 12.2, 3);
        L.fillRect(4, 6.5, 8, 3);
        break;
    case Glyph::Note: {
        QPainterPath head;
        head.addEllipse(QPointF(4.8, 12.2), 2.9, 2.2);
        L.fill(head);
        L.fillRect(6.6, 2, 1.6, 10.2);
        QPainterPath flag;
        flag.moveTo(7.5, 2.4);
        flag.cubicTo(9.6, 3.0, 12.6, 4.2, 11.6, 8.2);
        L.stroke(flag, 1.7);
        break;
    }
    case Glyph::PlayCircle:
        L.fillCircle(8, 8, 7);
        L.knock(poly({{6.2, 4.8}, {11.4, 8}, {6.2, 11.2}}, true));
        break;
    case Glyph::RemoveCircle:
        L.fillCircle(8, 8, 7);
        L.knockStroke(poly({{5.6, 5.6}, {10.4, 10.4}}), 1.7);
        L.knockStroke(poly({{10.4, 5.6}, {5.6, 10.4}}), 1.7);
        break;
    case Glyph::Pencil:
        L.fill(poly({{2, 14}, {3, 10.2}, {10.6, 2.6}, {13.4, 5.4}, {5.8, 13}}, true));
        L.knockStroke(poly({{9.2, 4.0}, {12.0, 6.8}}), 1.1, Qt::FlatCap);
        L.knockStroke(poly({{3.4, 10.6}, {5.4, 12.6}}), 1.0, Qt::FlatCap);
        break;
    case Glyph::Folder:
        L.fill(folderShape());
        break;
    case Glyph::Copy: {
        L.fillRound(1, 1, 9, 10, 1.6);
        QPainterPath gap;
        gap.addRoundedRect(3.6, 3.6, 13, 13, 2.6, 2.6);
        // The cleared area starts at 3.6 and the front sheet at 5, so a gap of 1.4 units separates
        // the sheets. The area extends beyond the grid, where the layer's edge clips it.
        L.knock(gap);
        L.fillRound(5, 5, 10, 10, 1.6);
        break;
    }
    case Glyph::Globe: {
        L.stroke(circle(8, 8, 6.5), 1.5);
        QPainterPath m;
        m.addEllipse(QPointF(8, 8), 2.8, 6.5);
        L.stroke(m, 1.3);
        L.stroke(poly({{1.5, 8}, {14.5, 8}}), 1.3, Qt::FlatCap);
        break;
    }
    case Glyph::Scissors:
        L.stroke(circle(4.4, 12.2, 2.4), 1.8);
        L.stroke(circle(11.6, 12.2, 2.4), 1.8);
        L.stroke(poly({{5.8, 10.1}, {11.4, 1.6}}), 1.8);
        L.stroke(poly({{10.2, 10.1}, {4.6, 1.6}}), 1.8);
        break;
    case Glyph::Crop:
        L.stroke(poly({{4, 1}, {4, 12}, {15, 12}}), 2, Qt::FlatCap, Qt::MiterJoin);
        L.stroke(poly({{1, 4}, {12, 4}, {12, 15}}), 2, Qt::FlatCap, Qt::MiterJoin);
        break;
    case Glyph::Wand:
        L.stroke(poly({{2.4, 13.6}, {9.6, 6.4}}), 2.2);
        L.fill(sparkle(12.2, 3.8, 3.4));
        L.fill(sparkle(6.0, 3.0, 2.0));
        L.fill(sparkle(13.0, 10.0, 1.8));
        break;
    case Glyph::Box:
        L.stroke(poly({{2, 4}, {14, 4}, {14, 13}, {2, 13}}, true), 2, Qt::FlatCap,
                 Qt::MiterJoin);
        L.fillRect(2, 7, 12, 2);
        L.fillRect(6, 7, 4, 3);
        break;
    case Glyph::Speaker: {
        L.fill(poly({{1, 5.5}, {4, 5.5}, {8, 2}, {8, 14}, {4, 10.5}, {1, 10.5}}, true));
        QPainterPath a;
        const QRectF r1(6.0, 4.5, 7, 7);
        a.arcMoveTo(r1, -55);
        // From -55 over 110 degrees the arc ends at +55, so it opens evenly to the right of the
        // cone.
        a.arcTo(r1, -55, 110);
        L.stroke(a, 2.0, Qt::RoundCap);
        break;
    }
    case Glyph::Lock: {
        L.fillRound(2.5, 7, 11, 8, 1.6);
        QPainterPath sh;
        // The ends of the shackle lie at 7.5, half a unit inside the body that starts at 7, so the
        // flat ends leave no gap.
        sh.moveTo(5, 7.5);
        sh.lineTo(5, 5);
        sh.cubicTo(5, 1.4, 11, 1.4, 11, 5);
        sh.lineTo(11, 7.5);
        L.stroke(sh, 2, Qt::FlatCap);
        L.knockRect(7.25, 9.5, 1.5, 3);
        break;
    }
    case Glyph::Bolt:
        L.fill(poly({{9.5, 1}, {3, 9}, {7.5, 9}, {6.5, 15}, {13, 7}, {8.5, 7}}, true));
        break;
    case Glyph::Captions:
        L.fillRound(1, 3, 14, 10, 2);
        L.knockRect(3, 7, 4, 1.6);
        L.knockRect(8, 7, 5, 1.6);
        L.knockRect(3, 10, 10, 1.6);
        break;
    }
}

} // namespace

// Draws g in a layer of size x size pixels with its corner at topLeft. A transform set on p still
// applies to the finished picture, so a scaled painter enlarges its pixels instead of drawing
// sharper shapes.
void glyph(QPainter& p, Glyph g, QPoint topLeft, const QColor& color, int size)
{
    Layer layer(size, color);
    draw(layer, g);
    const QImage img = layer.finish();
    // save and restore keep the caller's composition mode. SourceOver is set because the
    // transparent parts of the layer must leave the background as it is.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(topLeft, img);
    p.restore();
}

} // namespace art
