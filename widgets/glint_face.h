#pragma once
// What one skinned element shows: one of its four frames, or, while it fades,
// the blend of its normal and hover frames at the fade level. Shared by the
// image buttons and the scroll bar's arrows, track and thumb; the control
// owns the timer and calls Tick every 10 ms while Fading().

#include <QImage>

#include "widgets/fade_state.h"
#include "widgets/picture_strip.h"

namespace orvanta {

class GlintFace {
public:
    // Keeps the frame shown, the level and the direction.
    void SetFrames(const StripFrames& frames);
    bool Empty() const { return frames_[0].isNull(); }

    const QImage& Frame(int index) const;
    // The frame shown, or the blend while a fade is under way.
    const QImage& Image() const;
    // 0..3, or -1 while a blend is shown.
    int ShownFrame() const { return shown_; }

    int Level() const { return fade_.Level(); }
    void SetLevel(int level) { fade_.SetLevel(level); }
    bool Fading() const { return fade_.Running(); }
    bool FadingIn() const { return fade_.FadingIn(); }
    bool FadingOut() const { return fade_.FadingOut(); }

    // Stops any fade and shows the frame; the level is left alone.
    void Show(int frame);
    // Without a fade: the hover frame at level 255, the normal one at level 0.
    void ShowHover();
    void ShowNormal();

    void FadeIn() { fade_.FadeIn(); }
    void FadeOut() { fade_.FadeOut(); }
    void StopFade() { fade_.Stop(); }

    // One fade step. True while the fade goes on.
    bool Tick();

private:
    StripFrames frames_;
    QImage normal_;  // frames 0 and 1 in the blend format
    QImage hover_;
    QImage blend_;
    FadeState fade_;
    int shown_ = kFrameNormal;
};

}  // namespace orvanta
