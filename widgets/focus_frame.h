#pragma once
// The frame a control shows while it holds the keyboard focus that the
// keyboard gave it (Tab, Shift+Tab, a shortcut): a 2-pixel accent outline
// just inside the control, lined with white. Focus set by a click or by the program shows
// nothing, so a mouse user never sees the frame.

#include <QPainter>
#include <QRect>

namespace orvanta {

constexpr int kFocusFrameWidth = 2;

// Whether focus given for reason counts as the keyboard's.
bool KeyboardFocusReason(Qt::FocusReason reason);

// Draws the frame inside rect.
void PaintFocusFrame(QPainter& painter, const QRect& rect);

}  // namespace orvanta
