#pragma once
// What moving and resizing a borderless window by the mouse share. A press
// on the handle asks the window system to take the drag over
// (QWindow::startSystemMove or startSystemResize): the only way under
// Wayland, where a client cannot place its own windows, and the window
// manager's own feel under X11. Where the platform cannot (a bare X server
// without a window manager, a window not shown yet), the window follows the
// mouse by itself until the button is released.

#include <QObject>
#include <QPoint>

#include <functional>

class QMouseEvent;
class QWidget;
class QWindow;

namespace orvanta {

class WindowDrag : public QObject {
    Q_OBJECT

public:
    // Hands the drag that the current press starts to the window system;
    // false where it cannot take it.
    using SystemStart = std::function<bool(QWindow&)>;

signals:
    // The window follows the mouse by itself (no window system drag), from
    // the press to the release.
    void followStarted();
    void followEnded();

protected:
    // Installs itself as an event filter on handle, a part of the window
    // (or the window itself) that the user presses.
    WindowDrag(QWidget& handle, SystemStart systemStart);

    // The window handle belongs to.
    QWidget& Window() const;
    // Whether press (position relative to the handle) starts a drag.
    virtual bool Starts(const QMouseEvent& press) const = 0;
    // The window follows the mouse from the press at global to global.
    virtual void Begin(QPoint global) = 0;
    virtual void Follow(QPoint global) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& handle_;
    SystemStart systemStart_;
    bool following_ = false;
};

}  // namespace orvanta
