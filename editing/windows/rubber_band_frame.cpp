/*
 * Paints a two-coloured dashed rectangle with eight handles over a view and lets the mouse move or
 * resize it. A press asks gripAt which edges to take and remembers the mouse point and the frame;
 * later moves rebuild the frame from those two, clamp it to the widget and emit resizing() if it
 * changed. Without a drag, the same grip test chooses the cursor. SetDeaf turns all of this mouse
 * handling on or off, while SetFrame replaces the rectangle without a signal.
 */
#include "editing/windows/rubber_band_frame.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace orvanta {

namespace {

constexpr double kHandleReach = 6;  // how near a handle the mouse grips it
constexpr double kHandleSize = 7;
constexpr double kSmallest = 8;     // the frame is never smaller
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

}  // namespace

RubberBandFrame::RubberBandFrame(QWidget* view) : QWidget(view)
{
    setGeometry(view->rect());
    // Matches the initial deaf_ = true: the frame takes no mouse input until SetDeaf(false).
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setMouseTracking(true);
}

ViewFrame RubberBandFrame::Frame() const
{
    return {frame_.left(), frame_.top(), frame_.right(), frame_.bottom()};
}

void RubberBandFrame::SetFrame(const ViewFrame& f)
{
    // Corners given in the wrong order are swapped, so left <= right and top <= bottom hold for
    // the grip tests and the drag limits.
    frame_ = QRectF(QPointF(f.left, f.top), QPointF(f.right, f.bottom)).normalized();
    update();
}

void RubberBandFrame::SetDeaf(bool deaf)
{
    deaf_ = deaf;
    // Ends a drag under way, so the frame does not go on with an old grip when it hears the mouse
    // again.
    dragging_ = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, deaf);
    if (deaf)
        unsetCursor();
}

void RubberBandFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Half a pixel inwards puts the one-pixel pen on pixel centres and keeps the line inside the
    // frame.
    const QRectF line = frame_.adjusted(0.5, 0.5, -0.5, -0.5);
    // Yellow underneath, red cells of four over it with gaps of three.
    QPen yellow(kYellow, 1);
    yellow.setCosmetic(true);
    painter.setPen(yellow);
    painter.drawRect(line);
    QPen red(kRed, 1, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths, so at width 1 they are pixels; the yellow line shows
    // through the gaps.
    red.setDashPattern({4, 3});
    red.setCosmetic(true);
    painter.setPen(red);
    painter.drawRect(line);
    if (deaf_)
        return;
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(Qt::white);
    const double h = kHandleSize / 2;
    // Three by three points without the centre give the eight handles.
    for (double x : {frame_.left(), frame_.center().x(), frame_.right()})
        for (double y : {frame_.top(), frame_.center().y(), frame_.bottom()})
            if (x != frame_.center().x() || y != frame_.center().y())
                painter.drawRect(QRectF(x - h, y - h, kHandleSize - 1, kHandleSize - 1));
}

// Handles win over the inside. In a frame from (100, 50) to (300, 150), the point (104, 97) is
// near the left edge and its middle, so it grips left; (104, 60) is near no handle and grips all
// four edges for a move. In a very narrow frame left wins over right and top over bottom, so a
// resize never holds two opposite edges.
RubberBandFrame::Grip RubberBandFrame::gripAt(QPointF at) const
{
    Grip g;
    const QRectF reach = frame_.adjusted(-kHandleReach, -kHandleReach, kHandleReach, kHandleReach);
    if (!reach.contains(at))
        return g;
    const bool nearLeft = std::abs(at.x() - frame_.left()) <= kHandleReach;
    const bool nearRight = std::abs(at.x() - frame_.right()) <= kHandleReach;
    const bool nearTop = std::abs(at.y() - frame_.top()) <= kHandleReach;
    const bool nearBottom = std::abs(at.y() - frame_.bottom()) <= kHandleReach;
    const bool midX = std::abs(at.x() - frame_.center().x()) <= kHandleReach;
    const bool midY = std::abs(at.y() - frame_.center().y()) <= kHandleReach;
    // Handles: the corners and the middles of the sides.
    if ((nearLeft || nearRight) && (nearTop || nearBottom || midY)) {
        g.left = nearLeft;
        g.right = !nearLeft && nearRight;
        g.top = nearTop;
        g.bottom = !nearTop && nearBottom;
        return g;
    }
    if ((nearTop || nearBottom) && midX) {
        g.top = nearTop;
        g.bottom = !nearTop && nearBottom;
        return g;
    }
    if (frame_.contains(at))
        g.left = g.top = g.right = g.bottom = true;
    return g;
}

// Left and right together can only mean a move, so that case must come before the diagonals, which
// a move would match too.
void RubberBandFrame::showCursorFor(const Grip& g)
{
    if (!g.any())
        unsetCursor();
    else if (g.left && g.right)
        setCursor(Qt::SizeAllCursor);
    else if ((g.left && g.top) || (g.right && g.bottom))
        setCursor(Qt::SizeFDiagCursor);
    else if ((g.right && g.top) || (g.left && g.bottom))
        setCursor(Qt::SizeBDiagCursor);
    else if (g.left || g.right)
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(Qt::SizeVerCursor);
}

void RubberBandFrame::mousePressEvent(QMouseEvent* event)
{
    if (deaf_ || event->button() != Qt::LeftButton)
        return;
    grip_ = gripAt(event->position());
    if (!grip_.any())
        return;
    dragging_ = true;
    pressAt_ = event->position();
    pressFrame_ = frame_;
}

void RubberBandFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (deaf_)
        return;
    if (!dragging_) {
        showCursorFor(gripAt(event->position()));
        return;
    }
    // Measured from the press and applied to the frame as it was then, so clamping does not add up
    // over a drag and the edge meets the mouse again on the way back.
    const QPointF d = event->position() - pressAt_;
    const QRectF bounds = rect();
    QRectF f = pressFrame_;
    if (grip_.left && grip_.right && grip_.top && grip_.bottom) {
        // A move keeps the size and stays inside the view.
        const double dx = std::clamp(d.x(), bounds.left() - f.left(), bounds.right() - f.right());
        const double dy = std::clamp(d.y(), bounds.top() - f.top(), bounds.bottom() - f.bottom());
        f.translate(dx, dy);
    } else {
        // The opposite edge less kSmallest is the limit: with left 100 and right 300, dragging 250
        // to the right stops at 292.
        if (grip_.left)
            f.setLeft(std::clamp(f.left() + d.x(), bounds.left(), f.right() - kSmallest));
        if (grip_.right)
            f.setRight(std::clamp(f.right() + d.x(), f.left() + kSmallest, bounds.right()));
        if (grip_.top)
            f.setTop(std::clamp(f.top() + d.y(), bounds.top(), f.bottom() - kSmallest));
        if (grip_.bottom)
            f.setBottom(std::clamp(f.bottom() + d.y(), f.top() + kSmallest, bounds.bottom()));
    }
    if (f == frame_)
        return;
    frame_ = f;
    update();
    emit resizing();
}

void RubberBandFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

}  // namespace orvanta
