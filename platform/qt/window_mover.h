#pragma once
// Moves a borderless window when the user presses a mouse button (any but
// the right one) on its background and drags: through the window system
// where it can (see window_drag.h), else by following the mouse.

#include <QPoint>

#include "platform/qt/window_drag.h"

namespace orvanta {

class WindowMover : public WindowDrag {
    Q_OBJECT

public:
    // band: only presses within the window's top band pixels move it; 0 for
    // the whole window. systemStart: null for QWindow::startSystemMove.
    explicit WindowMover(QWidget& window, int band = 0, SystemStart systemStart = nullptr);

protected:
    bool Starts(const QMouseEvent& press) const override;
    void Begin(QPoint global) override;
    void Follow(QPoint global) override;

private:
    int band_;
    QPoint grab_;
};

}  // namespace orvanta
