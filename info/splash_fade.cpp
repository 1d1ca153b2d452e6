#include "info/splash_fade.h"

namespace orvanta {

void SplashFade::Start()
{
    opacity_ = 0;
    fadingOut_ = false;
    closed_ = false;
    holdTimer_ = false;
    fadeTimer_ = true;
}

int SplashFade::Drawn(int opacity)
{
    return (opacity < 0 || opacity > kFull) ? kFull : opacity;
}

void SplashFade::jumpToHold()
{
    opacity_ = kFull;
    fadeTimer_ = false;
    holdTimer_ = true;
}

void SplashFade::startFadeOut()
{
    fadingOut_ = true;
    holdTimer_ = false;
    fadeTimer_ = true;
}

int SplashFade::FadeTick()
{
    if (!fadeTimer_)
        return kNoDraw;
    // The step after the last full draw (255 + 15) ends the fade-in.
    if (opacity_ > kFull) {
        jumpToHold();
        return kNoDraw;
    }
    const int drawn = Drawn(opacity_);
    opacity_ += fadingOut_ ? -kStepOut : kStepIn;
    if (opacity_ < 0) {
        fadeTimer_ = false;
        closed_ = true;
    }
    return drawn;
}

void SplashFade::HoldTick()
{
    if (holdTimer_)
        startFadeOut();
}

SplashFade::Phase SplashFade::CurrentPhase() const
{
    if (closed_)
        return Phase::Closed;
    if (holdTimer_)
        return Phase::Holding;
    if (fadeTimer_)
        return fadingOut_ ? Phase::FadingOut : Phase::FadingIn;
    return Phase::Idle;
}

int SplashFade::Press()
{
    switch (CurrentPhase()) {
    case Phase::FadingIn:
        jumpToHold();
        return kFull;
    case Phase::Holding:
        startFadeOut();
        return kNoDraw;
    default:
        return kNoDraw;
    }
}

int SplashFade::Release()
{
    // Only the fade-in reacts to a release: a click (press and release)
    // during the fade-in shows the picture and starts the hold, it does not
    // also end the hold.
    if (CurrentPhase() != Phase::FadingIn)
        return kNoDraw;
    jumpToHold();
    return kFull;
}

}  // namespace orvanta
