#pragma once
// The splash picture's fade: opacity steps in, a hold, steps out, and what a
// mouse press or release does at each stage. No window here: the splash
// window runs its two timers as FadeTimerOn()/HoldTimerOn() say and draws
// the opacity the steps hand back.

namespace orvanta {

class SplashFade {
public:
    static constexpr int kTickMs = 30;
    static constexpr int kHoldMs = 2000;
    static constexpr int kStepIn = 15;
    static constexpr int kStepOut = 10;
    static constexpr int kFull = 255;
    // Nothing to draw in answer to a step.
    static constexpr int kNoDraw = -1;

    enum class Phase { Idle, FadingIn, Holding, FadingOut, Closed };

    // The window is shown: opacity 0, fading in, fade timer on.
    void Start();
    // One fade timer tick. Returns the opacity to draw (0..255) or kNoDraw.
    int FadeTick();
    // The hold timer fired: start fading out.
    void HoldTick();
    // A mouse button went down / up on the splash. Return the opacity to
    // draw at once, or kNoDraw.
    int Press();
    int Release();

    Phase CurrentPhase() const;
    int Opacity() const { return opacity_; }
    bool FadingOut() const { return fadingOut_; }
    bool FadeTimerOn() const { return fadeTimer_; }
    bool HoldTimerOn() const { return holdTimer_; }
    // The window should close now.
    bool Closed() const { return closed_; }

    // Opacities outside 0..255 draw as fully opaque.
    static int Drawn(int opacity);

private:
    void jumpToHold();
    void startFadeOut();

    int opacity_ = 0;
    bool fadingOut_ = false;
    bool fadeTimer_ = false;
    bool holdTimer_ = false;
    bool closed_ = false;
};

}  // namespace orvanta
