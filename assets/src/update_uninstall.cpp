// The update windows' buttons and Dismantor's pictures: the offer window's
// background and buttons, the uninstall window's product icon.
#include "controls.h"
#include "palette.h"
#include "render.h"

namespace art {
namespace {

// Paints the whole offer window as one picture. renderUpdateAndUninstall later cuts the button
// areas out of it, so moving the footer or the base changes those buttons too.
QImage offerBackground()
{
    QImage img = dialogBase(399, 475, QStringLiteral("Orvanta"));
    dialogFooter(img, 384);
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::accentTint);
    // The circle is centred on half the width, 399 / 2 = 199.5. The 96 pixel mark starts at 151,
    // 84, which puts its middle at 199, 132, within half a pixel of the circle's centre.
    p.drawEllipse(QPointF(199.5, 132), 70, 70);
    p.drawImage(QPoint(151, 84), markImage(96));
    text(p, QRect(20, 220, 359, 30), Qt::AlignCenter, QStringLiteral("Before you go"), uiFont(22, true),
         pal::text);
    text(p, QRect(40, 262, 319, 100), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
         QStringLiteral("Orvanta converts your videos for every device. Keep it at a special price: "
                        "get the full version with a discount today."),
         uiFont(13), pal::textMuted);
    // Qt allows one active painter per image, so this one lets go before canvasCorners gets the
    // same image.
    p.end();
    canvasCorners(img, 9);
    return img;
}

} // namespace

void renderUpdateAndUninstall(Output& out)
{
    const QImage footer26 = newImage(110, 26, pal::tab);
    out.png(buttonStrip(footer26, Tone::Neutral, Content{{}, QStringLiteral("Update Log"), 13, true, {}}),
            QStringLiteral("skins/btn_updatelog.png"));
    out.png(buttonStrip(newImage(80, 26, pal::tab), Tone::Neutral, Content{{}, QStringLiteral("Close"), 13, true, {}}),
            QStringLiteral("skins/btn_close_80x26.png"));

    const QImage offer = offerBackground();
    out.png(offer, QStringLiteral("skins/buy_bg.png"));
    // Cutting the button's base from the finished background keeps the footer's pixels around its
    // shape. Both cuts end at the same height: 398 + 50 and 425 + 23 are 448.
    out.png(buttonStrip(offer.copy(82, 398, 187, 50), Tone::Primary,
                        Content{{}, QStringLiteral("Get the Discount"), 16, true, {}}),
            QStringLiteral("skins/btn_buy.png"));
    out.png(buttonStrip(offer.copy(294, 425, 80, 23), Tone::Neutral, Content{{}, QStringLiteral("OK"), 13, true, {}}),
            QStringLiteral("skins/btn_buy_ok.png"));
}

} // namespace art
