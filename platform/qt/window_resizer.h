#pragma once
// Resizes a borderless window when the user drags its grip with the left
// button: through the window system where it can (see window_drag.h), else
// by following the mouse. Never below the window's minimum size.

#include <QPoint>
#include <QRect>

#include "platform/qt/window_drag.h"

namespace orvanta {

class WindowResizer : public WindowDrag {
    Q_OBJECT

public:
    // edges: the window's edges that the grip moves (a bottom-right grip:
    // Qt::BottomEdge | Qt::RightEdge). systemStart: null for
    // QWindow::startSystemResize(edges).
    WindowResizer(QWidget& grip, Qt::Edges edges, SystemStart systemStart = nullptr);

protected:
    bool Starts(const QMouseEvent& press) const override;
    void Begin(QPoint global) override;
    void Follow(QPoint global) override;

private:
    Qt::Edges edges_;
    QPoint grab_;
    QRect startGeometry_;
};

}  // namespace orvanta
