#pragma once
// The effect chain: a task's picture effect drawn into a rectangle of a
// 24-bit frame, in the preview and on every output frame of a conversion.

#include <cstdint>
#include <vector>

#include "editing/effect_values.h"
#include "engine/bitmap.h"

namespace orvanta {

struct TDVDItem;

// The frames of the old-film overlay clip, one per call, looping.
class OverlayFrames {
public:
    virtual ~OverlayFrames() = default;
    // The next frame (any size, 24 or 32 bits); false when none can be had.
    virtual bool NextFrame(Bitmap& frame) = 0;
};

// A rectangle of a frame: left and top inclusive, right and bottom exclusive.
struct EffectRegion {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class EffectChain {
public:
    // overlay may be null: Old film then only desaturates. The noise
    // generator starts from noiseSeed, so runs repeat.
    explicit EffectChain(OverlayFrames* overlay = nullptr, uint32_t noiseSeed = 1);

    // Draws values into region of frame (limited to the frame, at least one
    // pixel). A failure leaves the frame as it was; false then, or when the
    // frame is not a 24-bit picture.
    bool Apply(Bitmap& frame, const EffectValues& values, EffectRegion region);

private:
    void Run(Bitmap& frame, const EffectValues& values, EffectRegion region);

    OverlayFrames* overlay_;
    uint32_t noiseState_;
    Bitmap overlayFrame_;
    Bitmap overlayScaled_;
    std::vector<uint8_t> greyScratch_;
};

// Conversion mode: the task's effect on one output frame, in its region
// mapped through the output's edits (OutputRegion). A task with only a
// crop, flip or rotation leaves the frame untouched.
void ApplyTaskEffects(EffectChain& chain, Bitmap& frame, const TDVDItem& task);

}  // namespace orvanta
