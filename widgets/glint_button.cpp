/*
 * Turns left-button presses and releases into face changes and a click; other buttons go to the
 * base class.
 */
#include "widgets/glint_button.h"

#include <QMouseEvent>

namespace orvanta {

TGlintButton::TGlintButton(QWidget* parent) : GlintButtonBase(parent) {}

void TGlintButton::setMYTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void TGlintButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        GlintButtonBase::mousePressEvent(event);
        return;
    }
    StopFade();
    // A fade-out that follows then starts from the hover end.
    Face().SetLevel(FadeState::kMaxLevel);
    Face().Show(kFramePressed);
    update();
}

void TGlintButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        GlintButtonBase::mouseReleaseEvent(event);
        return;
    }
    StopFade();
    Face().Show(kFrameHover);
    update();
    // Comes last, so a clicked() handler finds the hover frame already set.
    ClickIfReleasedOver(event);
}

}  // namespace orvanta
