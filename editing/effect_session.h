#pragma once
// The effects window's working state, apart from the window: the effect
// values loaded from the task and changed by the twelve buttons ("None" and
// the eleven effects), which buttons show pressed, the last decoded picture
// with its place in the left view, the region frame's opening place, the
// changed flag and Reset's enabled state, and what OK writes.

#include <array>
#include <cstdint>

#include "editing/crop_geometry.h"
#include "editing/effect_chain.h"
#include "editing/effect_values.h"
#include "engine/bitmap.h"

namespace orvanta {

struct TDVDItem;

// Button 0 is "None", 1 to 11 the effects in EffectNames() order.
constexpr int kEffectButtonCount = 12;
using EffectButtonStates = std::array<bool, kEffectButtonCount>;

// The values after button is pressed down (down) or released (up).
EffectValues PressEffectButton(const EffectValues& values, int button, bool down);
// Which buttons show pressed for values: each effect's own rule, "None"
// when no effect button is.
EffectButtonStates ButtonStatesFor(const EffectValues& values);

class EffectSession {
public:
    // Opening: the working values and button states from the task.
    void Load(const TDVDItem& task);
    void SetPicture(const Bitmap& picture);
    bool HasPicture() const { return !picture_.empty(); }
    const Bitmap& Picture() const { return picture_; }
    const PixelRect& Shown() const { return shown_; }
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }

    // Where the region frame goes on opening: the stored view rectangle when
    // the task holds a region that fits the picture, else the whole picture.
    ViewFrame OpeningFrame(const TDVDItem& task) const;
    PixelRect RegionOf(const ViewFrame& frame) const;
    // The right view's picture: the effect drawn into the region.
    Bitmap Preview(EffectChain& chain, const ViewFrame& frame) const;

    // The user's steps. Button: the pressed button's new state (down).
    void Button(int button, bool down);
    void FrameMoved();
    // All effects off, "None" pressed; the frame goes on the whole picture.
    ViewFrame Reset();

    void Store(const ViewFrame& frame, TDVDItem& task) const;

    const EffectValues& Values() const { return values_; }
    const EffectButtonStates& Buttons() const { return buttons_; }
    bool Changed() const { return changed_; }
    bool ResetEnabled() const { return resetEnabled_; }

private:
    EffectValues values_;
    EffectButtonStates buttons_{};
    bool changed_ = false;
    bool resetEnabled_ = false;
    Bitmap picture_;
    PixelRect shown_;
    double scaleX_ = 1;
    double scaleY_ = 1;
};

}  // namespace orvanta
