#include "platform/qt/window_mover.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace orvanta {

namespace {
WindowDrag::SystemStart SystemMove(WindowDrag::SystemStart given)
{
    if (given)
        return given;
    return [](QWindow& window) { return window.startSystemMove(); };
}
}  // namespace

WindowMover::WindowMover(QWidget& window, int band, SystemStart systemStart)
    : WindowDrag(window, SystemMove(std::move(systemStart))), band_(band)
{
}

bool WindowMover::Starts(const QMouseEvent& press) const
{
    // Presses that reach the window from its children count too; their
    // position is then the window's.
    if (press.button() == Qt::RightButton)
        return false;
    return band_ <= 0 || press.position().y() < band_;
}

void WindowMover::Begin(QPoint global)
{
    grab_ = global - Window().frameGeometry().topLeft();
}

void WindowMover::Follow(QPoint global)
{
    Window().move(global - grab_);
}

}  // namespace orvanta
