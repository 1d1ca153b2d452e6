#pragma once
// The level of a hover fade, 0 (normal frame) .. 255 (hover frame), and its
// direction. Each step reports the level to blend at and then moves the level
// by 10; when the level leaves 0..255 the fade ends on the hover frame (fading
// in, level 255) or on the normal frame (fading out, level 0). Turning round
// in the middle continues from the level reached. Used by the image buttons
// and by each element of the scroll bar.

namespace orvanta {

class FadeState {
public:
    static constexpr int kMaxLevel = 255;
    static constexpr int kStep = 10;
    // The control's fade timer interval.
    static constexpr int kIntervalMs = 10;

    enum class Outcome {
        Idle,           // not fading: nothing to draw
        Blend,          // draw the blend at Step::level
        ReachedHover,   // fade-in ended: draw the hover frame
        ReachedNormal,  // fade-out ended: draw the normal frame
    };
    struct Step {
        Outcome outcome;
        int level;
    };

    int Level() const { return level_; }
    // Clamped to 0..255; the direction is kept.
    void SetLevel(int level);

    bool FadingIn() const { return in_; }
    bool FadingOut() const { return out_; }
    bool Running() const { return in_ || out_; }

    void FadeIn()
    {
        in_ = true;
        out_ = false;
    }
    void FadeOut()
    {
        out_ = true;
        in_ = false;
    }
    void Stop() { in_ = out_ = false; }

    Step Advance();

private:
    int level_ = 0;
    bool in_ = false;
    bool out_ = false;
};

}  // namespace orvanta
