/*
 * Gives a PictureDialog the outline and stacking of the update windows and builds their font, from
 * the constants in the header.
 */
#include "info/update_window_look.h"

#include "info/picture_dialog.h"

namespace orvanta {

void ShapeUpdateWindow(PictureDialog& window)
{
    // Qt hides a visible window when its flags change, so shape the window before showing it.
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.setMask(RoundedWindowRegion(kUpdateWindowSize, kUpdateWindowEllipse));
}

QFont UpdateFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace orvanta
