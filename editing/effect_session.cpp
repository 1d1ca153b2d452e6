/*
 * Carries a task's effect settings through an editing session: loaded from the task, changed by
 * button presses, drawn into a preview and written back. Values and pressed buttons are held side
 * by side; loading and resetting derive the buttons from the values, while a press or release
 * updates each separately. The region is worked out from the frame in source pixels whenever a
 * preview or a store needs it. Load must run before Preview for the task's crop, flips and turn to
 * show.
 */
#include "editing/effect_session.h"

#include "core/output_frame.h"
#include "core/task_record.h"

namespace orvanta {

EffectValues PressEffectButton(const EffectValues& values, int button, bool down)
{
    if (button <= 0 || button >= kEffectButtonCount)
        return {};
    // Names start at index 0 and effect buttons at 1, hence the minus one. The named set replaces
    // all the values, so effects set before are dropped.
    if (down)
        return EffectByName(EffectNames()[static_cast<size_t>(button - 1)]).value_or(EffectValues{});
    // Released: that effect's own field goes off, the rest stays.
    EffectValues v = values;
    // Buttons 1 and 2 share Lightness, 3 and 4 share Saturation, so releasing either one of a pair
    // clears the shared field. The range check above leaves only 11 for the default case.
    switch (button) {
    case 1:
        v.Lightness = 0;
        v.Contrast = 0;
        break;
    case 2:
        v.Lightness = 0;
        break;
    case 3:
    case 4:
        v.Saturation = 0;
        break;
    case 5:
        v.Pencil = false;
        break;
    case 6:
        v.Blur = 0;
        break;
    case 7:
        v.Sharpen = 0;
        break;
    case 8:
        v.Emboss = 0;
        break;
    case 9:
        v.Noise = 0;
        break;
    case 10:
        v.Mosaic = 0;
        break;
    default:
        v.OldFilm = 0;
        break;
    }
    return v;
}

// The sign decides between buttons that share a field: Saturation -20 shows 3 pressed, 20 shows 4.
// Contrast and the colour shifts are not looked at, so values holding only those show "None".
EffectButtonStates ButtonStatesFor(const EffectValues& v)
{
    EffectButtonStates s{};
    s[1] = v.Lightness > 0;
    s[2] = v.Lightness < 0;
    s[3] = v.Saturation < 0;
    s[4] = v.Saturation > 0;
    s[5] = v.Pencil;
    s[6] = v.Blur != 0;
    s[7] = v.Sharpen != 0;
    s[8] = v.Emboss != 0;
    s[9] = v.Noise != 0;
    s[10] = v.Mosaic != 0;
    s[11] = v.OldFilm != 0;
    bool any = false;
    for (int b = 1; b < kEffectButtonCount; ++b)
        any = any || s[static_cast<size_t>(b)];
    s[0] = !any;
    return s;
}

void EffectSession::Load(const TDVDItem& task)
{
    values_ = EffectValuesOf(task);
    buttons_ = ButtonStatesFor(values_);
    // CropBox runs left, right, top, bottom, while the crop settings take left, top, right,
    // bottom.
    const auto [left, right, top, bottom] = task.CropBox;
    edits_.crop = {left, top, right, bottom};
    edits_.flipHorizontal = task.FlipHorizontal;
    edits_.flipVertical = task.FlipVertical;
    edits_.rotation = task.Rotation;
    cropSet_ = task.CropSet && right > left && bottom > top;
    turnsFrame_ = TurnsFrame(task);
    Opened();
}

ViewFrame EffectSession::OpeningFrame(const TDVDItem& task) const
{
    const ViewFrame whole = Shown().Whole();
    const PixelRect& place = Shown().Place();
    if (task.EffectLeft == task.EffectRight || task.EffectTop == task.EffectBottom)
        return whole;
    // The region is in source pixels and the place in view pixels, so the place is scaled first: a
    // right edge of 400 at scale 2 admits regions up to 800.
    const bool fits = task.EffectLeft >= 0 && task.EffectTop >= 0 &&
                      task.EffectRight <= place.right * Shown().ScaleX() &&
                      task.EffectBottom <= place.bottom * Shown().ScaleY();
    if (!fits)
        return whole;
    // The source region served only for the check; the frame returns at the view coordinates that
    // Store saved.
    return {static_cast<double>(task.EffectViewLeft), static_cast<double>(task.EffectViewTop),
            static_cast<double>(task.EffectViewRight), static_cast<double>(task.EffectViewBottom)};
}

PixelRect EffectSession::RegionOf(const ViewFrame& frame) const
{
    return Shown().SourceRect(frame);
}

Bitmap EffectSession::Preview(EffectChain& chain, const ViewFrame& frame) const
{
    Bitmap result = Shown().Picture();
    if (result.empty())
        return result;
    if (values_.Any()) {
        const PixelRect r = RegionOf(frame);
        chain.Apply(result, values_, {r.left, r.top, r.right, r.bottom});
    }
    // The region is in source pixels, so the effect goes in before the
    // picture is cut and turned.
    return CropPreview(result, edits_.crop, cropSet_, edits_.flipHorizontal, edits_.flipVertical, edits_.rotation,
                       turnsFrame_);
}

void EffectSession::Button(int button, bool down)
{
    // Must come first: an unknown number would otherwise switch every effect off and index past
    // the button array.
    if (button < 0 || button >= kEffectButtonCount)
        return;
    values_ = PressEffectButton(values_, button, down);
    // Pressing releases every other button; releasing leaves "None" up
    // until it is pressed or the window opens again.
    if (button == 0 || down) {
        buttons_.fill(false);
        buttons_[static_cast<size_t>(button)] = true;
    } else {
        buttons_[static_cast<size_t>(button)] = false;
    }
    Touched();
}

ViewFrame EffectSession::Reset()
{
    ResetDone();
    values_ = {};
    buttons_ = ButtonStatesFor(values_);
    return Shown().Whole();
}

void EffectSession::Store(const ViewFrame& frame, TDVDItem& task) const
{
    // The values do not depend on a picture, so they are written even when none was decoded.
    StoreEffectValues(values_, task);
    if (Shown().Empty())
        return;  // no picture: the stored region stays
    const PixelRect r = RegionOf(frame);
    const PixelRect view = RoundedFrame(frame);
    task.EffectScaleX = Shown().ScaleX();
    task.EffectScaleY = Shown().ScaleY();
    task.EffectLeft = r.left;
    task.EffectTop = r.top;
    task.EffectRight = r.right;
    task.EffectBottom = r.bottom;
    task.EffectViewLeft = view.left;
    task.EffectViewTop = view.top;
    task.EffectViewRight = view.right;
    task.EffectViewBottom = view.bottom;
}

}  // namespace orvanta
