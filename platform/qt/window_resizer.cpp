/*
 * Resizes the window by its dragged edges. Begin stores the mouse position and the geometry at the
 * press. Follow adds the total shift since then to that geometry, so steps cut off at the minimum
 * size leave no error behind when the mouse turns back.
 */
#include "platform/qt/window_resizer.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace orvanta {

namespace {
WindowDrag::SystemStart SystemResize(WindowDrag::SystemStart given, Qt::Edges edges)
{
    if (given)
        return given;
    return [edges](QWindow& window) { return window.startSystemResize(edges); };
}
}  // namespace

WindowResizer::WindowResizer(QWidget& grip, Qt::Edges edges, SystemStart systemStart)
    : WindowDrag(grip, SystemResize(std::move(systemStart), edges)), edges_(edges)
{
}

bool WindowResizer::Starts(const QMouseEvent& press) const
{
    return press.button() == Qt::LeftButton;
}

void WindowResizer::Begin(QPoint global)
{
    grab_ = global;
    startGeometry_ = Window().geometry();
}

// The dragged edges move with the mouse; the others stay where they were,
// also where the minimum size stops the drag.
void WindowResizer::Follow(QPoint global)
{
    QWidget& window = Window();
    const QPoint shift = global - grab_;
    const QSize least = window.minimumSize();
    QRect to = startGeometry_;
    if (edges_ & Qt::RightEdge)
        to.setWidth(std::max(least.width(), startGeometry_.width() + shift.x()));
    if (edges_ & Qt::BottomEdge)
        to.setHeight(std::max(least.height(), startGeometry_.height() + shift.y()));
    // QRect's right() is left plus width minus 1, hence the + 1. With left 100, width 300 and a
    // least width of 200, left stops at 399 + 1 - 200 = 200.
    if (edges_ & Qt::LeftEdge)
        to.setLeft(std::min(startGeometry_.left() + shift.x(), startGeometry_.right() + 1 - least.width()));
    if (edges_ & Qt::TopEdge)
        to.setTop(std::min(startGeometry_.top() + shift.y(), startGeometry_.bottom() + 1 - least.height()));
    window.setGeometry(to);
}

}  // namespace orvanta
