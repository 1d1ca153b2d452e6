#pragma once
// The frame rules every skinned window shares: the rounded outline, centring
// over another window or the screen, and bringing a window to the front.

class QWidget;

namespace orvanta {

// Gives window a mask of a rectangle with rounded corners; corner is the
// diameter of the corner ellipse (11 for most windows, 9 for the small ones).
void SetRoundedOutline(QWidget& window, int corner);

// Centres window over owner when owner is visible, else on the screen.
void CentreOn(QWidget& window, const QWidget* owner);
void CentreOnScreen(QWidget& window);

// Restores window when minimised, raises it and gives it the focus.
void BringToFront(QWidget& window);

}  // namespace orvanta
