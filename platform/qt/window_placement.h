#pragma once
// Placing top-level windows: centred on the screen, and brought to the
// front when a second start of the program asks for the running copy.

class QWidget;

namespace orvanta {

void CentreOnScreen(QWidget& window);

// Restores window when minimised, raises it and gives it the keyboard
// focus; a window not shown yet is left alone.
void BringToFront(QWidget& window);

}  // namespace orvanta
