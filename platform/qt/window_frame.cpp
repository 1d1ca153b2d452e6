/*
 * Cuts a window's corners with a mask and works out where a window goes from the centre of its
 * owner or screen.
 */
#include "platform/qt/window_frame.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace orvanta {

void SetRoundedOutline(QWidget& window, int corner)
{
    // Drawn without antialiasing, so that every pixel is either in or out.
    QBitmap mask(window.size());
    // A new bitmap's content is undefined; color0 bits lie outside the window.
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    // A corner of 11 gives radii of 5.5.
    const qreal radius = corner / 2.0;
    painter.drawRoundedRect(QRectF(0, 0, window.width(), window.height()), radius, radius);
    // Painting must end before the bitmap is read as the mask.
    painter.end();
    window.setMask(mask);
}

void CentreOn(QWidget& window, const QWidget* owner)
{
    if (owner == nullptr || !owner->isVisible()) {
        CentreOnScreen(window);
        return;
    }
    const QRect area = owner->frameGeometry();
    // A 400-wide owner at x 100 has its centre at 299, so a 200-wide window goes to 199.
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

void BringToFront(QWidget& window)
{
    // show alone would leave it minimised.
    if (window.isMinimized())
        window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace orvanta
