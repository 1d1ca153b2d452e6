#pragma once
// The effects window's working state, apart from the window: the effect
// values loaded from the task and changed by the twelve buttons ("None" and
// the eleven effects), which buttons show pressed, the last decoded picture
// with its place in the left view, the region frame's opening place, the
// changed flag and Reset's enabled state, the task's crop, flips and turn
// that the preview shows, and what OK writes.

#include <array>
#include <cstdint>

#include "editing/crop_geometry.h"
#include "editing/effect_chain.h"
#include "editing/editing_session.h"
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

class EffectSession : public EditingSession {
public:
    // Opening: the working values and button states from the task.
    void Load(const TDVDItem& task) override;

    // Where the region frame goes on opening: the stored view rectangle when
    // the task holds a region that fits the picture, else the whole picture.
    ViewFrame OpeningFrame(const TDVDItem& task) const override;
    PixelRect RegionOf(const ViewFrame& frame) const;
    // The right view's picture: the effect drawn into the region, then the
    // task's crop, flips and turn, as the output shows it.
    Bitmap Preview(EffectChain& chain, const ViewFrame& frame) const;

    // The user's steps. Button: the pressed button's new state (down).
    void Button(int button, bool down);
    // All effects off, "None" pressed; the frame goes on the whole picture.
    ViewFrame Reset();

    void Store(const ViewFrame& frame, TDVDItem& task) const override;

    const EffectValues& Values() const { return values_; }
    const EffectButtonStates& Buttons() const { return buttons_; }

private:
    EffectValues values_;
    EffectButtonStates buttons_{};
    // The task's crop window settings (source pixels), shown in the preview.
    CropSettings edits_;
    bool cropSet_ = false;
    bool turnsFrame_ = false;  // a quarter turn turns the output's frame too
};

}  // namespace orvanta
