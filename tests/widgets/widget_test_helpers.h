#pragma once
// Helpers of the widget tests: flat-coloured picture strips whose frames can
// be told apart by one pixel, and mouse events sent straight to a widget.

#include <QApplication>
#include <QColor>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <array>

namespace orvanta::test {

using FrameColors = std::array<QColor, 4>;

// Normal, hover, pressed, disabled.
inline const FrameColors kButtonColors = {QColor(40, 80, 160), QColor(200, 120, 40), QColor(20, 160, 60),
                                          QColor(128, 128, 128)};

inline QImage MakeStrip(int frameWidth, int frameHeight, const FrameColors& colors = kButtonColors)
{
    QImage strip(frameWidth * 4, frameHeight, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int i = 0; i < 4; ++i)
        painter.fillRect(i * frameWidth, 0, frameWidth, frameHeight, colors[static_cast<size_t>(i)]);
    return strip;
}

// The index of the colour in colors, or -1.
inline int FrameIndexOf(const QColor& color, const FrameColors& colors = kButtonColors)
{
    for (int i = 0; i < 4; ++i)
        if (colors[static_cast<size_t>(i)].rgb() == color.rgb())
            return i;
    return -1;
}

inline QColor PixelOf(QWidget& widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

inline void SendEnter(QWidget& widget, QPoint at = {1, 1})
{
    QEnterEvent event(at, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

inline void SendLeave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline void Press(QWidget& widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

inline void Release(QWidget& widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A left click in the middle of the widget.
inline void Click(QWidget& widget)
{
    const QPoint centre = widget.rect().center();
    Press(widget, centre);
    Release(widget, centre);
}

// A move with the left button held (drag) or with no button (hover).
inline void Move(QWidget& widget, QPoint at, bool held)
{
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
}

}  // namespace orvanta::test
