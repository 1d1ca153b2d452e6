#pragma once
// Moves a borderless window when the user presses a mouse button (any but
// the right one) on its background and drags. The window manager does the
// move where it can (startSystemMove, the only way on Wayland); elsewhere,
// as under a bare X server, the window follows the mouse by itself.

#include <QObject>
#include <QPoint>

class QWidget;

namespace orvanta {

class WindowMover : public QObject {
    Q_OBJECT

public:
    // band: only presses within the window's top band pixels move it; 0 for
    // the whole window. Installs itself as an event filter on window.
    WindowMover(QWidget& window, int band = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    int band_;
    bool following_ = false;
    QPoint grab_;
};

}  // namespace orvanta
