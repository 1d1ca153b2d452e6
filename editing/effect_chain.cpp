#include "editing/effect_chain.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/task_record.h"
#include "editing/bitmap_scaling.h"
#include "editing/effect_passes.h"
#include "editing/output_region.h"

namespace orvanta {

EffectChain::EffectChain(OverlayFrames* overlay, uint32_t noiseSeed) : overlay_(overlay), noiseState_(noiseSeed) {}

bool EffectChain::Apply(Bitmap& frame, const EffectValues& values, EffectRegion region)
{
    if (frame.bitsPerPixel != 24 || frame.empty())
        return false;
    // At least one pixel, inside the frame.
    region.left = std::clamp(region.left, 0, frame.width - 1);
    region.top = std::clamp(region.top, 0, frame.height - 1);
    region.right = std::clamp(region.right, region.left + 1, frame.width);
    region.bottom = std::clamp(region.bottom, region.top + 1, frame.height);
    try {
        Run(frame, values, region);
    } catch (const std::exception&) {
        // Scratch memory is taken before the first pixel is written, so a
        // failure leaves the frame unprocessed.
        return false;
    }
    return true;
}

namespace {

// Values beyond these already give fully saturated results (or, for blur and
// sharpen, distances beyond any frame); limiting them keeps the integer
// arithmetic of the passes in range and the number of blur passes bounded.
EffectValues Limited(EffectValues v)
{
    constexpr int32_t kLevel = 1 << 16;
    for (int32_t* level : {&v.Lightness, &v.Contrast, &v.Saturation, &v.RedShift, &v.GreenShift, &v.BlueShift,
                           &v.OldFilm, &v.Noise, &v.Mosaic, &v.Sharpen, &v.Emboss})
        *level = std::clamp(*level, -kLevel, kLevel);
    v.Blur = std::clamp(v.Blur, -64, 64);
    return v;
}

}  // namespace

void EffectChain::Run(Bitmap& frame, const EffectValues& values, EffectRegion region)
{
    const EffectValues v = Limited(values);
    const PixelRegion r = PixelRegion::Of(frame, region.left, region.top, region.right, region.bottom);

    // Everything that can fail comes first.
    bool blend = false;
    if (v.OldFilm != 0 && overlay_ && overlay_->NextFrame(overlayFrame_) && !overlayFrame_.empty()) {
        ScaleBilinear(overlayFrame_, r.width, r.height, overlayScaled_);
        blend = true;
    }
    if (v.Pencil)
        greyScratch_.reserve(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));

    if (blend)
        ApplyMultiplyBlend(r, PixelRegion::Of(overlayScaled_, 0, 0, r.width, r.height));
    if (v.Lightness != 0)
        ApplyLightness(r, v.Lightness);
    if (v.Contrast != 0)
        ApplyContrast(r, v.Contrast);
    if (v.Saturation != 0)
        ApplySaturation(r, v.Saturation + 255);
    if (v.Pencil)
        ApplyPencil(r, greyScratch_);
    if (v.Mosaic != 0)
        ApplyMosaic(r, v.Mosaic);
    if (v.Blur != 0)
        ApplyBlur(r, v.Blur);
    if (v.Sharpen != 0)
        ApplySharpen(r, v.Sharpen);
    if (v.Emboss != 0)
        ApplyEmboss(r);
    if (v.Noise != 0)
        ApplyNoise(r, v.Noise, noiseState_);
    if (v.OldFilm != 0)
        ApplySaturation(r, std::max(0, 255 - 25 * v.OldFilm));
    if (v.RedShift != 0 || v.GreenShift != 0 || v.BlueShift != 0)
        ApplyChannelShifts(r, v.RedShift, v.GreenShift, v.BlueShift);
}

void ApplyTaskEffects(EffectChain& chain, Bitmap& frame, const TDVDItem& task)
{
    const EffectValues values = EffectValuesOf(task);
    if (!values.Any())
        return;
    // A region that falls outside what the output shows (cropped away) has
    // nothing to draw on.
    const EffectRegion region = OutputRegion(task, frame.width, frame.height);
    if (region.right > region.left && region.bottom > region.top)
        chain.Apply(frame, values, region);
}

}  // namespace orvanta
