/*
 * Builds a fixed-size modal offer whose result tells the caller whether to go on. The background
 * and both buttons are pictures loaded by name, the window shape is cut out with a mask, and the
 * two click handlers end the dialog with opposite results.
 */
#include "uninstaller/windows/offer_window.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "platform/qt/window_mover.h"
#include "uninstaller/windows/uninstaller_pictures.h"
#include "widgets/glint_button.h"

namespace orvanta {

namespace {
constexpr QSize kOfferSize(399, 475);
constexpr qreal kCornerRadius = 4.5;  // 9-pixel corner ellipses

TGlintButton* OfferButton(QWidget* parent, const char* name, const char* picture, QRect place)
{
    auto* button = new TGlintButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setPicture(UninstallerPicture(picture));
    button->setAni(true);
    // Follows setPicture, which resizes the button to one frame and would otherwise undo this
    // size.
    button->setGeometry(place);
    return button;
}
}  // namespace

TForm_buy::TForm_buy(std::function<void()> openPurchasePage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), background_(UninstallerPicture("buy_bg.png"))
{
    setObjectName(QStringLiteral("Form_buy"));
    setWindowTitle(QStringLiteral("Tip"));
    setFixedSize(kOfferSize);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(kOfferSize)), kCornerRadius, kCornerRadius);
    // A mask works in whole pixels, so the curve is flattened to an integer polygon.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    new WindowMover(*this);

    Buy_button = OfferButton(this, "Buy_button", "btn_buy.png", QRect(82, 398, 187, 50));
    OK_button = OfferButton(this, "OK_button", "btn_buy_ok.png", QRect(294, 425, 80, 23));
    connect(Buy_button, &TGlintButton::clicked, this, [this, open = std::move(openPurchasePage)] {
        // Calling an empty std::function throws, so a missing callback is skipped and the dialog
        // still closes.
        if (open)
            open();
        reject();
    });
    connect(OK_button, &TGlintButton::clicked, this, &QDialog::accept);
}

void TForm_buy::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), QColor(237, 238, 242));
    else
        painter.drawImage(0, 0, background_);
}

}  // namespace orvanta
