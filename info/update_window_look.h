#pragma once
// What the two update windows share: their size, the rounded 9-pixel
// outline over the message box's picture, and the type of their texts.

#include <QColor>
#include <QFont>
#include <QSize>

namespace orvanta {

class PictureDialog;

constexpr QSize kUpdateWindowSize(400, 210);
constexpr int kUpdateWindowEllipse = 9;
constexpr int kUpdateButtonTop = 172;
const QColor kUpdateTextColor(50, 50, 50);

// Stay-on-top and the smaller corners of the update windows.
void ShapeUpdateWindow(PictureDialog& window);
QFont UpdateFont(int pixelSize, bool bold = false);

}  // namespace orvanta
