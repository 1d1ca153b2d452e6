#pragma once
// Finding a window's own pixels in a screenshot of the whole output: the
// compositor places windows itself, so a test looks for what the window
// painted instead of asking where it is.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

namespace orvanta::test {

// Where part (a rectangle of picture) shows on screen pixel for pixel: the
// screen position of picture's top-left corner; nothing when it does not.
std::optional<QPoint> FindOnScreen(const QImage& screen, const QImage& picture, const QRect& part);

}  // namespace orvanta::test
