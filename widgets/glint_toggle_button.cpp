#include "widgets/glint_toggle_button.h"

#include <QMouseEvent>

namespace orvanta {

TGlintButton_trun::TGlintButton_trun(QWidget* parent) : GlintButtonBase(parent) {}

void TGlintButton_trun::setDown(bool down)
{
    down_ = down;
    StopFade();
    Face().SetLevel(down_ ? FadeState::kMaxLevel : 0);
    Face().Show(RestFrame());
    update();
}

void TGlintButton_trun::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        GlintButtonBase::mousePressEvent(event);
        return;
    }
    down_ = !down_;
    StopFade();
    // Level 255 so that leaving after going up fades out from the hover frame.
    Face().SetLevel(FadeState::kMaxLevel);
    Face().Show(down_ ? kFramePressed : kFrameHover);
    update();
}

void TGlintButton_trun::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        GlintButtonBase::mouseReleaseEvent(event);
        return;
    }
    // The press has already flipped down_, so being up here means this very click let the button
    // up. A button that went down keeps frame 2 from the press.
    if (!down_) {
        StopFade();
        Face().Show(kFrameHover);
        update();
    }
    ClickIfReleasedOver(event);
}

void TGlintButton_trun::KeyClick()
{
    setDown(!down_);
    emit clicked();
}

}  // namespace orvanta
